import { Wallet } from "lucide-react";
import { isNativeHost } from "../../../core/host/nativeHost";
import { modalStore } from "../../../core/modals/modalStore";
import { Button } from "../../../core/ui/Button";
import { useExtensionPresence } from "../../../launcher/wallet/useExtensionPresence";

/** What to do without a connected wallet: set up (host), install the extension, or connect. */
export function WalletNotice() {
  const insideHost = isNativeHost();
  const present = useExtensionPresence();
  const extensionMissing = !insideHost && present === false;
  const [text, label] = insideHost
    ? ["Set up your wallet to pay with TALVO tokens.", "Set Up Wallet"]
    : extensionMissing
      ? ["The Talvo Wallet extension is required to pay with TALVO tokens.", "Install Talvo Wallet"]
      : ["Connect your wallet to pay with TALVO tokens.", "Connect Wallet"];
  const open = () => modalStore.getState().onOpen(extensionMissing ? "ExtensionInstall" : "ConnectWallet");
  return (
    <div className="grid gap-3 rounded-xl border border-dashed border-zinc-300 p-4 text-sm dark:border-white/15">
      <p>{text}</p>
      <Button variant="outline" onClick={open}>
        <Wallet className="size-4" />
        {label}
      </Button>
    </div>
  );
}
