import { createPersistedStore } from "./persistedStore";

export type WalletType = "embedded" | "extension";

interface WalletState {
  walletAddress: string | null;
  walletType: WalletType | null;
  setWallet: (walletAddress: string | null, walletType: WalletType | null) => void;
}

/** The connected wallet of this device. */
export const walletStore = createPersistedStore<
  WalletState,
  { walletAddress: string | null; walletType: WalletType | null }
>(
  "grove-web-wallet",
  (set) => ({
    walletAddress: null,
    walletType: null,
    setWallet: (walletAddress, walletType) => set({ walletAddress, walletType }),
  }),
  ({ walletAddress, walletType }) => ({ walletAddress, walletType }),
);
