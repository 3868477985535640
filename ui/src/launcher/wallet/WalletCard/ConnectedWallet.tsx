import { Check, Copy, Lock, LogOut, RefreshCw } from "lucide-react";
import { modalStore } from "../../../core/modals/modalStore";
import { Button } from "../../../core/ui/Button";
import { shortenAddress } from "../../../core/ui/shortenAddress";
import { useCopied } from "../../../core/ui/useCopied";
import { useWalletConnection } from "../useWalletConnection";
import { useEmbeddedLocked } from "./useEmbeddedLocked";

interface ConnectedWalletProps {
  address: string;
  /** Inside the host: say when the embedded wallet is locked and offer to unlock it. */
  showLockState: boolean;
  onSwitch: () => void;
}

export function ConnectedWallet({ address, showLockState, onSwitch }: ConnectedWalletProps) {
  const { copied, copy } = useCopied();
  const { disconnectWallet } = useWalletConnection();
  const locked = useEmbeddedLocked(showLockState ? address : null);

  return (
    <div className="surface grid gap-5 p-6">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <div>
          <p className="text-muted text-xs font-semibold tracking-wide uppercase">Wallet Address</p>
          <p className="mt-1 font-mono text-lg font-semibold" title={address} data-testid="wallet-address">
            {shortenAddress(address)}
          </p>
        </div>
        <Button variant="outline" size="sm" onClick={() => void copy(address)}>
          {copied ? <Check className="size-4 text-emerald-500" /> : <Copy className="size-4" />}
          {copied ? "Copied" : "Copy"}
        </Button>
      </div>

      {locked === true && (
        <div className="flex flex-wrap items-center justify-between gap-3 rounded-xl bg-amber-50 p-4 dark:bg-amber-500/10">
          <div className="flex items-center gap-3">
            <Lock className="size-5 text-amber-600 dark:text-amber-300" />
            <div>
              <p className="text-sm font-semibold">Wallet locked</p>
              <p className="text-muted text-sm">Unlock to sign transactions.</p>
            </div>
          </div>
          <Button size="sm" onClick={() => modalStore.getState().onOpen("ConnectWallet")}>
            Unlock
          </Button>
        </div>
      )}

      <div className="flex flex-wrap gap-3">
        <Button variant="secondary" onClick={onSwitch}>
          <RefreshCw className="size-4" />
          Switch Wallet
        </Button>
        <Button variant="ghost" onClick={() => void disconnectWallet()}>
          <LogOut className="size-4" />
          Disconnect
        </Button>
      </div>
      <p className="text-muted text-xs">Encrypted with your password · Never sent to any server</p>
    </div>
  );
}
