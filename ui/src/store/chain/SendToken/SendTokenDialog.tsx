import { Send } from "lucide-react";
import { useState, type FormEvent } from "react";
import { chainDisplayName } from "../../../core/config/environment";
import { isNativeHost } from "../../../core/host/nativeHost";
import { useDisplayedWallet } from "../../../core/layout/useDisplayedWallet";
import { modalStore } from "../../../core/modals/modalStore";
import { useModalParams } from "../../../core/modals/useModal";
import { Button } from "../../../core/ui/Button";
import { Modal } from "../../../core/ui/Modal";
import { shortenAddress } from "../../../core/ui/shortenAddress";
import { FieldError, TextField } from "../../../core/ui/TextField";
import { amountAsNumber } from "../balances";
import { chainProvider } from "../chainProvider";
import { errorMessage } from "../errorMessage";
import { formatUpTo, maxAmount } from "../amounts";
import { networkConfig } from "../networkConfig";
import { DEFAULT_TOKEN_DECIMALS, TOKEN_LIST, tokenBySymbol, type TokenSymbol } from "../tokenList";
import { transactionBuilders } from "../transactionBuilders";
import { sendTransaction } from "../transactionSender";
import { TransactionSentModal } from "../TransactionSentModal";
import { useWalletBalances } from "../useWalletBalances";
import { canSend, checkAmount, extensionExceptionText, extensionReplyOutcome, isValidRecipient } from "./sendTokenRules";
import { embeddedSendTransaction, extensionSendRequest, type TokenSend } from "./tokenSendRequests";
import { useFeeEstimate } from "./useFeeEstimate";

type Phase = { kind: "idle" } | { kind: "sending" } | { kind: "sent"; hash: string };

function initialSymbol(token: unknown): TokenSymbol {
  const symbol = typeof token === "object" && token !== null ? (token as { symbol?: unknown }).symbol : token;
  return tokenBySymbol(String(symbol))?.symbol ?? "POL";
}

/** "SendToken": POL or TALVO to an address, confirmed in "TxConfirm" (host) or in the extension (browser). */
export function SendTokenDialog() {
  const { token } = useModalParams<{ token: unknown }>("SendToken");
  const close = modalStore((state) => state.onClose);
  const from = useDisplayedWallet();
  const { balances } = useWalletBalances(from);
  const [symbol, setSymbol] = useState<TokenSymbol>(() => initialSymbol(token));
  const [recipient, setRecipient] = useState("");
  const [amountText, setAmountText] = useState("");
  const [phase, setPhase] = useState<Phase>({ kind: "idle" });
  const [error, setError] = useState<string | null>(null);

  const balance = balances ? balances.exact[symbol] : null;
  const decimals = balance?.decimals ?? DEFAULT_TOKEN_DECIMALS;
  const amount = checkAmount(amountText, decimals, balance);
  const recipientValid = isValidRecipient(recipient);
  const send: TokenSend | null =
    from && recipientValid && amount.units && amount.units.gt(0) ? { symbol, from, recipient, units: amount.units } : null;
  const estimate = useFeeEstimate(send, `${symbol}|${recipient}|${amountText}|${decimals}`);
  const sending = phase.kind === "sending";
  const sendable = balance !== null && canSend(recipient, amount);

  const chooseToken = (next: TokenSymbol) => {
    setSymbol(next);
    setAmountText("");
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!send || phase.kind !== "idle" || !sendable) return;
    setPhase({ kind: "sending" });
    setError(null);
    if (isNativeHost()) await confirmInHost(send);
    else await sendThroughExtension(send);
  };

  const confirmInHost = async (tokenSend: TokenSend) => {
    try {
      const transaction = await embeddedSendTransaction(tokenSend, chainProvider, networkConfig);
      modalStore.getState().onOpen("TxConfirm", {
        ...transaction,
        onConfirm: () => undefined,
        onReject: () => setPhase({ kind: "idle" }),
      });
    } catch (failure) {
      setError(errorMessage(failure, "Could not prepare transaction"));
      setPhase({ kind: "idle" });
    }
  };

  const sendThroughExtension = async (tokenSend: TokenSend) => {
    try {
      const request = await extensionSendRequest(tokenSend, chainProvider, networkConfig, transactionBuilders);
      const outcome = extensionReplyOutcome(await sendTransaction(request, "WalletConfirmation"));
      if ("hash" in outcome) return setPhase({ kind: "sent", hash: outcome.hash });
      setError(outcome.error);
    } catch (failure) {
      setError(extensionExceptionText(failure));
    }
    setPhase({ kind: "idle" });
  };

  if (phase.kind === "sent") {
    return <TransactionSentModal title="Send Token" hash={phase.hash} shownHash={shortenAddress(phase.hash)} onClose={close} />;
  }

  return (
    <Modal open onClose={() => !sending && close()} title="Send Token" description={`Transfer ${symbol}`}>
      <p className="text-muted mt-1 text-xs">{chainDisplayName}</p>
      <form onSubmit={submit} className="mt-5 grid gap-4">
        <div role="radiogroup" aria-label="Token" className="grid grid-cols-2 gap-2">
          {TOKEN_LIST.map((option) => (
            <button
              key={option.symbol}
              type="button"
              role="radio"
              aria-checked={option.symbol === symbol}
              onClick={() => chooseToken(option.symbol)}
              disabled={sending}
              className="flex items-center justify-center gap-2 rounded-xl border border-zinc-200 py-2 text-sm font-semibold aria-checked:border-brand-500 aria-checked:bg-brand-50 dark:border-white/10 dark:aria-checked:bg-brand-900/30"
            >
              <img src={option.icon} alt="" className="size-5 rounded-full" />
              {option.symbol}
            </button>
          ))}
        </div>
        <p className="text-sm">
          <span className="text-muted">Your balance </span>
          <span className="font-semibold" data-testid="send-balance">
            {balance ? `${formatUpTo(amountAsNumber(balance), 6)} ${symbol}` : "—"}
          </span>
        </p>
        <TextField
          label="Recipient Address"
          placeholder="0x…"
          autoComplete="off"
          spellCheck={false}
          value={recipient}
          onChange={(event) => setRecipient(event.target.value)}
          error={recipient.trim() && !recipientValid ? "Invalid address" : undefined}
        />
        <TextField
          label="Amount"
          inputMode="decimal"
          placeholder="0.0"
          autoComplete="off"
          value={amountText}
          onChange={(event) => setAmountText(event.target.value)}
          error={
            amount.insufficient
              ? "Insufficient balance"
              : amount.tooManyDecimals
                ? `${symbol} has at most ${decimals} decimals`
                : undefined
          }
          trailing={
            <button
              type="button"
              disabled={!balance || sending}
              onClick={() => balance && setAmountText(maxAmount(symbol, balance))}
              className="text-brand-600 dark:text-brand-400 rounded-md px-2 py-1 text-xs font-bold hover:bg-brand-50 dark:hover:bg-white/10"
            >
              MAX
            </button>
          }
        />
        <dl className="grid grid-cols-2 gap-1 rounded-xl bg-zinc-50 p-3 text-sm dark:bg-white/5">
          <dt className="text-muted">Estimated fee</dt>
          <dd className="text-right font-medium" data-testid="fee-estimate">
            {estimate?.fee ?? "—"}
          </dd>
          <dt className="text-muted">Gas price</dt>
          <dd className="text-right font-medium">{estimate?.gasPrice ?? "—"}</dd>
        </dl>
        <FieldError message={error ?? undefined} />
        <div className="grid grid-cols-2 gap-3">
          <Button variant="outline" size="lg" onClick={close} disabled={sending}>
            Cancel
          </Button>
          <Button type="submit" size="lg" disabled={sending || !sendable}>
            <Send className="size-4" />
            Send
          </Button>
        </div>
      </form>
    </Modal>
  );
}
