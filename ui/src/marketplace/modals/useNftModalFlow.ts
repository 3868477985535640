// The state every NFT modal holds while it talks to the chain: sending, waiting for the block, the error
// line and success. Closing the modal discards it.
import { useCallback, useEffect, useRef, useState } from "react";
import type { TransactionRequest, WalletRequestKind } from "../../store/chain/walletRequests";
import { sendAndConfirm } from "./sendAndConfirm";

/** The chain shows a listing, bid or registration a moment after its block; give it that moment. */
export const SETTLE_DELAY_MS = 5000;

export function useNftModalFlow() {
  const [sending, setSending] = useState(false);
  const [waiting, setWaiting] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [succeeded, setSucceeded] = useState(false);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  /** Sends one step; true once it is mined (and, with `settle`, a moment later). */
  const runStep = useCallback(
    async (
      request: TransactionRequest,
      kind: WalletRequestKind,
      defaultError: string,
      options: { settle?: boolean } = {},
    ): Promise<boolean> => {
      setSending(true);
      setWaiting(false);
      setError(null);
      const outcome = await sendAndConfirm(request, kind, defaultError, () => mounted.current && setWaiting(true));
      if (outcome.ok && options.settle) await new Promise((resolve) => setTimeout(resolve, SETTLE_DELAY_MS));
      if (!mounted.current) return false;
      setSending(false);
      setWaiting(false);
      if (!outcome.ok) setError(outcome.error);
      return outcome.ok;
    },
    [],
  );

  return { sending, waiting, error, setError, succeeded, succeed: () => setSucceeded(true), runStep };
}

export type NftModalFlow = ReturnType<typeof useNftModalFlow>;
