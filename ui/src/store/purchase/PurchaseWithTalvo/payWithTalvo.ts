// One press of "Pay Now" in the TALVO purchase: a payment intent from the backend, an ERC-20 transfer
// of the price to the intent's address through the wallet, the wait for the block, and the backend's
// verification of the transfer. Everything outside is injected so that tests can script each answer.
import { utils } from "ethers";
import type { SendResult, TransactionRequest, WalletRequestKind } from "../../chain/walletRequests";
import { failureText } from "./failureText";
import type { PaymentStep, SentTransfer, TalvoPurchaseEvent } from "./talvoPurchaseState";

export interface TalvoPaymentDeps {
  insideHost: boolean;
  /** Inside the host: whether the embedded wallet can sign now (unlocking from the keychain if it can). */
  ensureUnlocked: () => Promise<boolean>;
  createIntent: (args: {
    gameId: string;
    walletAddress: string;
    tokenAddress: string;
    chainId: number;
    tokenAmountWei: string;
    usdEstimate?: number;
  }) => Promise<{ paymentId: string; toAddress: string }>;
  failPayment: (args: { paymentId: string; reason: string }) => Promise<unknown>;
  confirmPayment: (args: { paymentId: string; txHash: string }) => Promise<unknown>;
  buildTransfer: (args: { from: string; to: string; amount: string }) => Promise<TransactionRequest>;
  send: (request: TransactionRequest, kind: WalletRequestKind) => Promise<SendResult>;
  /** Resolves with the receipt's status once the transaction is in a block (1 success, 0 reverted). */
  waitForReceipt: (txHash: string) => Promise<{ status?: number }>;
}

export interface TalvoPaymentInput {
  gameId: string;
  walletAddress: string;
  tokenAddress: string;
  /** Decimal chain id of the network. */
  chainId: number;
  talvoPrice: number;
  decimals: number;
  usdEstimate?: number;
}

type Dispatch = (event: TalvoPurchaseEvent) => void;

/** A token price as plain decimal text, never in exponent form ("0.0000001", not "1e-7"). */
export function priceText(talvoPrice: number): string {
  return talvoPrice.toLocaleString("en-US", { useGrouping: false, maximumFractionDigits: 20 });
}

/** The price in the token's smallest unit, as decimal text. */
export function priceInSmallestUnit(talvoPrice: number, decimals: number): string {
  return utils.parseUnits(priceText(talvoPrice), decimals).toString();
}

/** What the wallet's refusal shows; the reason sent to the backend is the wallet's own text. */
export function refusalText(walletError: string): string {
  if (/reject|cancel|denied/i.test(walletError)) return "Transaction rejected in Talvo Wallet.";
  if (/locked/i.test(walletError)) return "Wallet is locked. Please unlock it and try again.";
  return walletError || "Transaction was not approved.";
}

/** What an exception during a payment shows. */
export function exceptionText(error: unknown, fallback: string): string {
  const message = failureText(error, "");
  if (/port closed|receiving end does not exist/i.test(message)) {
    return "Talvo Wallet was closed before approving. Please try again.";
  }
  return message || fallback;
}

/** Waits for the kept transfer's block, then has the backend verify it. */
async function verify(deps: TalvoPaymentDeps, transfer: SentTransfer, dispatch: Dispatch): Promise<"verified" | "reverted"> {
  dispatch({ type: "step", step: "confirming" });
  const receipt = await deps.waitForReceipt(transfer.txHash);
  if (receipt.status === 0) return "reverted";
  dispatch({ type: "step", step: "verifying" });
  await deps.confirmPayment(transfer);
  dispatch({ type: "succeeded" });
  return "verified";
}

const REVERTED = "The TALVO transfer failed on chain. Please try again.";

/**
 * Runs one press of the pay button. With `kept` (a transfer this dialog already sent) only the
 * verification is repeated: no new intent, no new transfer.
 */
export async function payWithTalvo(
  deps: TalvoPaymentDeps,
  input: TalvoPaymentInput,
  kept: SentTransfer | null,
  dispatch: Dispatch,
): Promise<void> {
  if (kept) {
    try {
      if ((await verify(deps, kept, dispatch)) === "reverted") {
        dispatch({ type: "forgetTransfer" });
        dispatch({ type: "failed", message: REVERTED });
      }
    } catch (error) {
      dispatch({ type: "failed", message: failureText(error, "Verification failed. Please try again.") });
    }
    return;
  }

  if (deps.insideHost && !(await deps.ensureUnlocked().catch(() => false))) {
    dispatch({ type: "locked" });
    return;
  }

  let paymentId: string | null = null;
  let sent: SentTransfer | null = null;
  const markFailed = (reason: string) => {
    if (paymentId) void deps.failPayment({ paymentId, reason }).catch(() => undefined);
  };
  const step = (name: PaymentStep) => dispatch({ type: "step", step: name });

  try {
    step("preparing");
    const amount = priceInSmallestUnit(input.talvoPrice, input.decimals);
    const intent = await deps.createIntent({
      gameId: input.gameId,
      walletAddress: input.walletAddress,
      tokenAddress: input.tokenAddress,
      chainId: input.chainId,
      tokenAmountWei: amount,
      ...(input.usdEstimate !== undefined ? { usdEstimate: input.usdEstimate } : {}),
    });
    paymentId = intent.paymentId;
    const request = await deps.buildTransfer({ from: input.walletAddress, to: intent.toAddress, amount });

    step("signing");
    const chainIdHex = `0x${input.chainId.toString(16)}`;
    const reply = await deps.send({ ...request, chainId: chainIdHex }, "WalletConfirmation");
    const txHash = reply?.success ? reply.data?.txhash : undefined;
    if (!txHash) {
      const walletError = reply?.error ?? "";
      markFailed(walletError || "Transaction was not approved");
      if (deps.insideHost && /locked/i.test(walletError)) dispatch({ type: "locked" });
      else dispatch({ type: "failed", message: refusalText(walletError) });
      return;
    }

    sent = { paymentId, txHash };
    dispatch({ type: "sent", transfer: sent });
    if ((await verify(deps, sent, dispatch)) === "reverted") {
      markFailed("The transfer reverted on chain");
      dispatch({ type: "forgetTransfer" });
      dispatch({ type: "failed", message: REVERTED });
    }
  } catch (error) {
    // Once the transfer is sent the intent stays open: its verification can be retried.
    if (!sent) markFailed(failureText(error, "Payment failed"));
    dispatch({ type: "failed", message: exceptionText(error, "Payment failed.") });
  }
}
