import type { ConvexReactClient } from "convex/react";
import { createContext, useContext, type ReactNode } from "react";
import { WalletProfileSync } from "../../launcher/wallet/WalletProfileSync";

export interface WalletContextValue {
  isSignedIn: boolean;
  client: ConvexReactClient;
  walletExtensionId: string;
  /** Opens sign-in when a wallet action needs a signed-in user. */
  requireSignIn: () => void;
  /** Keeps the session's user in step when the connected wallet changes. */
  onWalletAddressChange: (address: string | null) => void;
}

const WalletContext = createContext<WalletContextValue | null>(null);

export function WalletProvider({ children, ...value }: WalletContextValue & { children: ReactNode }) {
  return (
    <WalletContext.Provider value={value}>
      <WalletProfileSync />
      {children}
    </WalletContext.Provider>
  );
}

export function useWalletContext(): WalletContextValue {
  const context = useContext(WalletContext);
  if (!context) throw new Error("Wallet hooks must be used inside <WalletProvider>");
  return context;
}
