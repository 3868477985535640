import { useEffect, useState } from "react";
import { walletBalanceReader } from "../../chain/balances";
import { DEFAULT_TOKEN_DECIMALS } from "../../chain/tokenList";

/** TALVO's decimals from the token contract (read once and shared); 18 until it answers or when it fails. */
export function useTokenDecimals(reader = walletBalanceReader): number {
  const [decimals, setDecimals] = useState(DEFAULT_TOKEN_DECIMALS);
  useEffect(() => {
    let current = true;
    reader.tokenDecimals().then(
      (read) => current && setDecimals(read),
      (error: unknown) => console.warn("[web3] could not read the TALVO decimals", error),
    );
    return () => {
      current = false;
    };
  }, [reader]);
  return decimals;
}
