import { Puzzle } from "lucide-react";
import { FieldError } from "../../../core/ui/TextField";
import { useExtensionPresence } from "../useExtensionPresence";
import { useExtensionWallet } from "../useExtensionWallet";
import { WalletOption } from "./WalletOption";

/** In a browser: the Talvo Wallet extension, when it answered. */
export function ExtensionConnect() {
  const present = useExtensionPresence();
  const { connectTalvoWallet, isLoading, error } = useExtensionWallet();
  return (
    <div className="grid gap-3">
      {present ? (
        <WalletOption
          icon={<Puzzle className="size-5" />}
          title="Talvo Wallet"
          subtitle={isLoading ? "Waiting for approval…" : "Connect with Talvo extension"}
          onClick={() => void connectTalvoWallet()}
          disabled={isLoading}
        />
      ) : (
        <WalletOption icon={<Puzzle className="size-5" />} title="Talvo Wallet" subtitle="Extension not detected" disabled />
      )}
      <FieldError message={error ?? undefined} />
    </div>
  );
}
