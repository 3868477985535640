// What a trading screen shows before its own actions: outside the host without the wallet extension a
// link to install it, without a connected wallet "Connect Wallet"; otherwise the screen's actions.
import type { ReactNode } from "react";
import { isNativeHost } from "../../core/host/nativeHost";
import { ExternalLink } from "../../core/host/ExternalLink";
import { useDisplayedWallet } from "../../core/layout/useDisplayedWallet";
import { modalStore } from "../../core/modals/modalStore";
import { Button } from "../../core/ui/Button";
import { extensionStoreUrl } from "../../launcher/wallet/extensionStoreUrl";
import { useExtensionPresence } from "../../launcher/wallet/useExtensionPresence";

const WALLET_NOTE = "Talvo Wallet is required to transfer, sell your NFTs and interact with games.";

export function WalletActionGate({ children }: { children: (wallet: string) => ReactNode }) {
  const wallet = useDisplayedWallet();
  const extension = useExtensionPresence();
  const inHost = isNativeHost();
  const noExtension = !inHost && extension === false;

  if (noExtension) {
    return (
      <div className="space-y-2">
        <ExternalLink href={extensionStoreUrl()} className="text-brand-500 font-medium underline">
          Install Talvo Wallet Extension
        </ExternalLink>
        <p className="text-muted text-sm">{WALLET_NOTE}</p>
      </div>
    );
  }
  if (!wallet) {
    return (
      <div className="space-y-2">
        <Button onClick={() => modalStore.getState().onOpen(!inHost && extension !== true ? "ExtensionInstall" : "ConnectWallet")}>Connect Wallet</Button>
        <p className="text-muted text-sm">{WALLET_NOTE}</p>
      </div>
    );
  }
  return <>{children(wallet)}</>;
}
