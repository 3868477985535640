// Balances are not live: screens re-read them when a transaction this page sent has been mined.
import { create } from "zustand";
import { chainProvider, type ChainNode } from "./chainProvider";

interface ChainActivity {
  /** Grows by one each time a sent transaction is mined. */
  minedCount: number;
  noteMined: () => void;
}

export const chainActivityStore = create<ChainActivity>()((set) => ({
  minedCount: 0,
  noteMined: () => set(({ minedCount }) => ({ minedCount: minedCount + 1 })),
}));

/** Waits for one confirmation of `hash` in the background, then tells the balance readers. */
export function watchSentTransaction(hash: string, node: Pick<ChainNode, "waitForTransaction"> = chainProvider): void {
  node.waitForTransaction(hash, 1).then(
    () => chainActivityStore.getState().noteMined(),
    (error: unknown) => console.warn("[web3] could not follow transaction", hash, error),
  );
}
