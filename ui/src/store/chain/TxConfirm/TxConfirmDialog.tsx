import { Lock, ShieldCheck } from "lucide-react";
import { useState } from "react";
import { modalStore } from "../../../core/modals/modalStore";
import { useModalParams } from "../../../core/modals/useModal";
import { Button } from "../../../core/ui/Button";
import { Spinner } from "../../../core/ui/Spinner";
import { FieldError } from "../../../core/ui/TextField";
import { Modal } from "../../../core/ui/Modal";
import { walletCommands } from "../../../launcher/wallet/embeddedWalletCommands";
import { errorMessage } from "../errorMessage";
import { TransactionSentModal } from "../TransactionSentModal";
import { signAndBroadcast, type ConfirmPhase } from "./signAndBroadcast";
import type { TxConfirmParams } from "./txConfirmParams";
import { shortenLong, txConfirmSummary } from "./txConfirmSummary";

type State = { kind: "ready" } | { kind: ConfirmPhase } | { kind: "done"; hash: string };

const PHASE_TEXT: Record<ConfirmPhase, string> = {
  signing: "Signing transaction…",
  broadcasting: "Broadcasting to network…",
};

/** "TxConfirm": the embedded wallet signs the shown transaction only after the user confirms it. */
export function TxConfirmDialog() {
  // Kept from the opening: the store's parameters are gone as soon as the dialog closes or another opens.
  const [params] = useState(useModalParams<TxConfirmParams>("TxConfirm") as TxConfirmParams);
  const close = modalStore((state) => state.onClose);
  const [state, setState] = useState<State>({ kind: "ready" });
  const [error, setError] = useState<string | null>(null);
  const [locked, setLocked] = useState(false);
  const busy = state.kind === "signing" || state.kind === "broadcasting";
  const summary = txConfirmSummary(params);

  const reject = () => {
    if (busy) return;
    if (state.kind !== "done") params.onReject?.();
    close();
  };

  const confirm = async () => {
    setError(null);
    try {
      const hash = await signAndBroadcast(params, (phase) => setState({ kind: phase }));
      setState({ kind: "done", hash });
      params.onConfirm?.(hash);
    } catch (failure) {
      setError(errorMessage(failure, "Transaction failed."));
      setState({ kind: "ready" });
      // A wallet that could not unlock by itself needs its password: offer the unlock dialog.
      setLocked(!(await walletCommands.isUnlocked().catch(() => false)));
    }
  };

  if (state.kind === "done") {
    return <TransactionSentModal title="Confirm Transaction" hash={state.hash} shownHash={shortenLong(state.hash)} onClose={close} />;
  }

  return (
    <Modal open onClose={reject} title="Confirm Transaction" description={params.functionName}>
      <dl className="mt-5 grid gap-2 rounded-xl bg-zinc-50 p-4 text-sm dark:bg-white/5">
        <div className="flex justify-between gap-4">
          <dt className="text-muted">To</dt>
          <dd className="font-mono" title={params.to}>
            {summary.to}
          </dd>
        </div>
        {summary.value && (
          <div className="flex justify-between gap-4">
            <dt className="text-muted">Value</dt>
            <dd className="font-medium">{summary.value}</dd>
          </div>
        )}
        <div className="flex justify-between gap-4">
          <dt className="text-muted">Estimated fee</dt>
          <dd className="text-right">
            <span className="block font-medium">{summary.fee}</span>
            <span className="text-muted block text-xs">{summary.maxFee}</span>
          </dd>
        </div>
      </dl>
      {busy && (
        <p className="mt-4 flex items-center justify-center gap-2 text-sm">
          <Spinner />
          {PHASE_TEXT[state.kind as ConfirmPhase]}
        </p>
      )}
      <FieldError message={error ?? undefined} />
      {error && locked && (
        <Button variant="ghost" size="sm" className="mt-2" onClick={() => modalStore.getState().onOpen("ConnectWallet")}>
          <Lock className="size-4" />
          Unlock wallet
        </Button>
      )}
      <div className="mt-5 grid grid-cols-2 gap-3">
        <Button variant="outline" size="lg" onClick={reject} disabled={busy}>
          Reject
        </Button>
        <Button size="lg" onClick={() => void confirm()} disabled={busy}>
          <ShieldCheck className="size-4" />
          Confirm
        </Button>
      </div>
    </Modal>
  );
}
