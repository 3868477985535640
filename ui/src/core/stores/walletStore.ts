import { createPersistedStore } from "./persistedStore";

/** "embedded": the desktop host's wallet; "talvo": the browser extension; null: learnt from the profile. */
export type WalletType = "embedded" | "talvo";

interface WalletState {
  walletAddress: string | null;
  walletType: WalletType | null;
  /**
   * A profile update in flight: the address being saved, or null for a removal. Absent (undefined)
   * when none runs; the profile synchronisation waits while it is set.
   */
  pendingSync?: string | null;
  setWallet: (walletAddress: string | null, walletType: WalletType | null) => void;
  clearWallet: () => void;
  setPendingSync: (value: string | null | undefined) => void;
}

/** The connected wallet of this device. Only the address and its type are persisted. */
export const walletStore = createPersistedStore<
  WalletState,
  { walletAddress: string | null; walletType: WalletType | null }
>(
  "grove-web-wallet",
  (set) => ({
    walletAddress: null,
    walletType: null,
    pendingSync: undefined,
    setWallet: (walletAddress, walletType) => set({ walletAddress, walletType }),
    clearWallet: () => set({ walletAddress: null, walletType: null }),
    setPendingSync: (pendingSync) => set({ pendingSync }),
  }),
  ({ walletAddress, walletType }) => ({ walletAddress, walletType }),
);
