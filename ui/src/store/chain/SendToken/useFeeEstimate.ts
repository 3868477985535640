import { useEffect, useState } from "react";
import { chainProvider } from "../chainProvider";
import { networkConfig } from "../networkConfig";
import { estimateSendFee, type FeeEstimate } from "./feeEstimate";
import type { TokenSend } from "./tokenSendRequests";

export const FEE_ESTIMATE_DEBOUNCE_MS = 600;

/**
 * The fee of the send being typed, asked 600 ms after the last change; null while unknown. `send` is
 * null while the address or amount is not usable yet; `key` names what the estimate depends on.
 */
export function useFeeEstimate(send: TokenSend | null, key: string): FeeEstimate | null {
  const [estimate, setEstimate] = useState<FeeEstimate | null>(null);

  useEffect(() => {
    setEstimate(null);
    if (!send) return;
    let current = true;
    const timer = setTimeout(() => {
      estimateSendFee(send, chainProvider, networkConfig).then(
        (answer) => current && setEstimate(answer),
        (error: unknown) => console.warn("[web3] fee estimate failed", error),
      );
    }, FEE_ESTIMATE_DEBOUNCE_MS);
    return () => {
      current = false;
      clearTimeout(timer);
    };
    // `send` is rebuilt on every render; `key` carries the inputs it is made of.
  }, [key]);

  return estimate;
}
