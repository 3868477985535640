import { useConvex } from "convex/react";
import { useCallback, useEffect, useReducer, useRef } from "react";
import { useEmbeddedWallet } from "../../../launcher/wallet/useEmbeddedWallet";
import { failureText } from "./failureText";
import { payWithTalvo, type TalvoPaymentDeps, type TalvoPaymentInput } from "./payWithTalvo";
import { talvoPaymentDeps } from "./talvoPaymentDeps";
import { INITIAL_PURCHASE_STATE, talvoPurchaseReducer, type TalvoPurchaseEvent } from "./talvoPurchaseState";

/**
 * The payment state of one open dialog around `payWithTalvo`. Answers that arrive after the dialog
 * closed are dropped; the kept transfer is forgotten with it.
 */
export function useTalvoPurchase(input: TalvoPaymentInput | null, onSuccess: () => void, deps?: TalvoPaymentDeps) {
  const client = useConvex();
  const { unlockWallet } = useEmbeddedWallet();
  const [state, dispatch] = useReducer(talvoPurchaseReducer, INITIAL_PURCHASE_STATE);
  const stateRef = useRef(state);
  stateRef.current = state;
  const open = useRef(true);
  useEffect(() => {
    open.current = true;
    return () => void (open.current = false);
  }, []);

  const latest = useRef({ input, onSuccess, deps: deps ?? talvoPaymentDeps(client) });
  latest.current = { input, onSuccess, deps: deps ?? latest.current.deps };

  const pay = useCallback(async () => {
    const { input: current, deps: world } = latest.current;
    if (!current) return;
    const guarded = (event: TalvoPurchaseEvent) => {
      if (!open.current) return;
      stateRef.current = talvoPurchaseReducer(stateRef.current, event);
      dispatch(event);
      if (event.type === "succeeded") latest.current.onSuccess();
    };
    await payWithTalvo(world, current, stateRef.current.sent, guarded);
  }, []);

  const unlockAndPay = useCallback(
    async (password: string) => {
      dispatch({ type: "unlockStarted" });
      try {
        await unlockWallet(password);
      } catch (error) {
        if (open.current) dispatch({ type: "unlockFailed", message: failureText(error, "Incorrect password. Please try again.") });
        return false;
      }
      if (!open.current) return true;
      stateRef.current = talvoPurchaseReducer(stateRef.current, { type: "unlocked" });
      dispatch({ type: "unlocked" });
      await pay();
      return true;
    },
    [pay, unlockWallet],
  );

  const cancelUnlock = useCallback(() => dispatch({ type: "cancelUnlock" }), []);

  return { state, pay, unlockAndPay, cancelUnlock };
}
