import { Lock, LogIn, Wallet } from "lucide-react";
import type { ReactNode } from "react";
import { isNativeHost } from "../../../core/host/nativeHost";
import { useDisplayedWallet } from "../../../core/layout/useDisplayedWallet";
import { modalStore } from "../../../core/modals/modalStore";
import { useWalletContext } from "../../../core/providers/WalletProvider";
import { Button } from "../../../core/ui/Button";
import { ConnectedWallet } from "./ConnectedWallet";
import { useConnectAction } from "./useConnectAction";

function CardMessage({ icon, title, text, children }: { icon: ReactNode; title: string; text: string; children?: ReactNode }) {
  return (
    <div className="surface flex flex-col items-center gap-3 p-8 text-center">
      <span className="bg-brand-100 text-brand-700 dark:bg-brand-900/60 dark:text-brand-300 flex size-12 items-center justify-center rounded-full">
        {icon}
      </span>
      <h2 className="text-lg font-semibold">{title}</h2>
      <p className="text-muted max-w-md text-sm">{text}</p>
      {children}
    </div>
  );
}

const openConnectDialog = () => modalStore.getState().onOpen("ConnectWallet");

/** The connected wallet of the account, or the way to connect one. */
export function WalletCard() {
  const inHost = isNativeHost();
  return inHost ? <HostWalletCard /> : <BrowserWalletCard />;
}

function HostWalletCard() {
  const { isSignedIn } = useWalletContext();
  const address = useDisplayedWallet();
  if (!isSignedIn) {
    return <CardMessage icon={<Lock className="size-6" />} title="Sign In First" text="You need to be signed in before connecting your wallet." />;
  }
  if (address) return <ConnectedWallet address={address} showLockState onSwitch={() => modalStore.getState().onOpen("WalletSetup")} />;
  return (
    <CardMessage
      icon={<Wallet className="size-6" />}
      title="Connect Your Wallet"
      text="Access your NFTs, transaction history, and in-game items."
    >
      <Button size="lg" onClick={openConnectDialog}>
        Connect Wallet
      </Button>
      <p className="text-muted text-xs">Key encrypted locally · Never sent to servers</p>
    </CardMessage>
  );
}

function BrowserWalletCard() {
  const { isSignedIn, requireSignIn } = useWalletContext();
  const address = useDisplayedWallet();
  const connect = useConnectAction();
  if (!isSignedIn) {
    return (
      <CardMessage
        icon={<Lock className="size-6" />}
        title="Sign In to Connect Wallet"
        text="You need to be signed in before connecting your wallet."
      >
        <Button size="lg" onClick={requireSignIn}>
          <LogIn className="size-4" />
          Sign In
        </Button>
      </CardMessage>
    );
  }
  if (address) return <ConnectedWallet address={address} showLockState={false} onSwitch={connect} />;
  return (
    <CardMessage
      icon={<Wallet className="size-6" />}
      title="Connect Your Wallet"
      text="To access your NFTs, transaction history, and in-game items, please connect your wallet."
    >
      <Button size="lg" onClick={connect}>
        Connect Wallet
      </Button>
      <p className="text-muted max-w-md text-xs">
        Connecting your wallet never gives this site custody of your funds. You remain in full control.
      </p>
    </CardMessage>
  );
}
