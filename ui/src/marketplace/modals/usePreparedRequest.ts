// A request built when the modal opens. A build failure keeps the confirm button disabled.
import { useEffect, useRef, useState } from "react";
import { errorMessage } from "../../store/chain/errorMessage";
import type { TransactionRequest } from "../../store/chain/walletRequests";

export type Prepared =
  | { status: "building" }
  | { status: "ready"; request: TransactionRequest }
  | { status: "failed"; error: string };

/** Builds with `build` whenever `key` changes; null skips (nothing to build yet). */
export function usePreparedRequest(key: string | null, build: () => Promise<TransactionRequest>): Prepared {
  const [prepared, setPrepared] = useState<Prepared>({ status: "building" });
  const buildRef = useRef(build);
  buildRef.current = build;
  useEffect(() => {
    if (key === null) return;
    let current = true;
    setPrepared({ status: "building" });
    buildRef.current().then(
      (request) => current && setPrepared({ status: "ready", request }),
      (error: unknown) => {
        console.warn("[web3] could not prepare transaction", error);
        if (current) setPrepared({ status: "failed", error: errorMessage(error, "Could not prepare transaction") });
      },
    );
    return () => {
      current = false;
    };
  }, [key]);
  return prepared;
}

/** The fee line's text of a prepared request with a display fee. */
export function preparedFee(prepared: Prepared): FeeText {
  if (prepared.status === "building") return { kind: "estimating" };
  if (prepared.status === "failed" || !prepared.request.displayFeeInMATIC) return { kind: "unknown" };
  return { kind: "known", pol: prepared.request.displayFeeInMATIC };
}

export type FeeText = { kind: "estimating" } | { kind: "unknown" } | { kind: "known"; pol: string };
