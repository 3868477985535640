// The states of a TALVO payment and what each one shows on the pay button. A transfer that has been sent
// is kept (payment id and hash) until the dialog closes, so that a failed verification is retried
// without paying twice.

/** Steps during which the dialog cannot be closed. */
export type PaymentStep = "preparing" | "signing" | "confirming" | "verifying";

export type PaymentPhase = "idle" | PaymentStep | "success" | "error" | "locked";

export interface SentTransfer {
  paymentId: string;
  txHash: string;
}

export interface TalvoPurchaseState {
  phase: PaymentPhase;
  /** The transfer this dialog sent, once the wallet gave its hash. */
  sent: SentTransfer | null;
  /** The error shown in the "error" phase. */
  error: string | null;
  /** Locked phase: the password is being tried. */
  unlocking: boolean;
  /** Locked phase: why the last unlock failed. */
  unlockError: string | null;
}

export type TalvoPurchaseEvent =
  | { type: "step"; step: PaymentStep }
  | { type: "sent"; transfer: SentTransfer }
  /** A transfer that did not go through on chain is not kept: paying again must be possible. */
  | { type: "forgetTransfer" }
  | { type: "succeeded" }
  | { type: "failed"; message: string }
  | { type: "locked" }
  | { type: "cancelUnlock" }
  | { type: "unlockStarted" }
  | { type: "unlockFailed"; message: string }
  | { type: "unlocked" };

export const INITIAL_PURCHASE_STATE: TalvoPurchaseState = {
  phase: "idle",
  sent: null,
  error: null,
  unlocking: false,
  unlockError: null,
};

export function talvoPurchaseReducer(state: TalvoPurchaseState, event: TalvoPurchaseEvent): TalvoPurchaseState {
  switch (event.type) {
    case "step":
      return { ...state, phase: event.step, error: null };
    case "sent":
      return { ...state, sent: event.transfer };
    case "forgetTransfer":
      return { ...state, sent: null };
    case "succeeded":
      return { ...state, phase: "success", error: null };
    case "failed":
      return { ...state, phase: "error", error: event.message };
    case "locked":
      return { ...state, phase: "locked", error: null, unlocking: false, unlockError: null };
    case "cancelUnlock":
      return { ...state, phase: "idle", unlocking: false, unlockError: null };
    case "unlockStarted":
      return { ...state, unlocking: true, unlockError: null };
    case "unlockFailed":
      return { ...state, unlocking: false, unlockError: event.message };
    case "unlocked":
      return { ...state, phase: "idle", unlocking: false, unlockError: null };
  }
}

const STEP_LABELS: Record<PaymentStep, string> = {
  preparing: "Preparing…",
  signing: "Confirm in your wallet…",
  confirming: "Confirming transaction…",
  verifying: "Finalizing purchase…",
};

export function isStepRunning(phase: PaymentPhase): phase is PaymentStep {
  return phase in STEP_LABELS;
}

/** The pay button's text; `busy` adds the spinner. */
export function payButtonLabel(state: TalvoPurchaseState): { text: string; busy: boolean } {
  if (isStepRunning(state.phase)) return { text: STEP_LABELS[state.phase], busy: true };
  if (state.phase === "error") return { text: state.sent ? "Retry Verification" : "Try Again", busy: false };
  return { text: "Pay Now", busy: false };
}

/** Paying needs a wallet, no running step, no success yet and a balance that covers the price. */
export function canPay(
  state: TalvoPurchaseState,
  { walletConnected, insufficientBalance }: { walletConnected: boolean; insufficientBalance: boolean },
): boolean {
  return walletConnected && !isStepRunning(state.phase) && state.phase !== "success" && !insufficientBalance;
}
