import { useCallback, useEffect, useRef, useState } from "react";
import { walletBalanceReader, ZERO_BALANCES, type WalletBalances } from "./balances";
import { chainActivityStore } from "./chainActivity";
import { errorMessage } from "./errorMessage";

interface BalancesState {
  balances: WalletBalances | null;
  isLoading: boolean;
  error: string | null;
}

/**
 * The balances of `address`, read on demand and again after each mined transaction of this page.
 * Every read carries a sequence number: only the newest answer is applied, and none after unmount.
 */
export function useWalletBalances(address: string | null, reader = walletBalanceReader) {
  const [state, setState] = useState<BalancesState>({ balances: null, isLoading: false, error: null });
  const sequence = useRef(0);
  const minedCount = chainActivityStore((activity) => activity.minedCount);

  const refresh = useCallback(async () => {
    const ticket = ++sequence.current;
    if (!address) {
      setState({ balances: null, isLoading: false, error: null });
      return;
    }
    setState((previous) => ({ ...previous, isLoading: true }));
    try {
      const balances = await reader.readBalances(address);
      if (ticket === sequence.current) setState({ balances, isLoading: false, error: null });
    } catch (error) {
      console.error("[web3] balance read failed", error);
      if (ticket === sequence.current) {
        setState({ balances: ZERO_BALANCES, isLoading: false, error: errorMessage(error, "Failed to load balances") });
      }
    }
  }, [address, reader]);

  useEffect(() => {
    void refresh();
    // Moving the sequence on makes answers that arrive after unmount stale.
    return () => void ++sequence.current;
  }, [refresh, minedCount]);

  return { ...state, refresh };
}
