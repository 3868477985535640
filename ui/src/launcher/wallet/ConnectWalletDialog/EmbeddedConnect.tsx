import { KeyRound, Wallet } from "lucide-react";
import { useEffect, useState, type FormEvent } from "react";
import { modalStore } from "../../../core/modals/modalStore";
import { Button } from "../../../core/ui/Button";
import { Spinner } from "../../../core/ui/Spinner";
import { FieldError } from "../../../core/ui/TextField";
import { WalletPasswordField } from "../WalletPasswordField";
import { useEmbeddedWallet } from "../useEmbeddedWallet";
import { useWalletConnection } from "../useWalletConnection";
import { WalletOption } from "./WalletOption";

type ConnectState = "checking" | "needs-password" | "no-wallet";

/**
 * Inside the host: a stored wallet whose password is in the keychain connects without a question;
 * otherwise the password unlocks it, and without a wallet the setup is offered.
 */
export function EmbeddedConnect({ onDone }: { onDone: () => void }) {
  const { hasWallet, tryAutoUnlock, unlockWallet, isLoading, error } = useEmbeddedWallet();
  const { connectWallet } = useWalletConnection();
  const [state, setState] = useState<ConnectState>("checking");
  const [password, setPassword] = useState("");
  const openSetup = () => modalStore.getState().onOpen("WalletSetup");

  useEffect(() => {
    let current = true;
    void (async () => {
      const exists = await hasWallet().catch(() => false);
      if (!current) return;
      if (!exists) return setState("no-wallet");
      const address = await tryAutoUnlock().catch(() => null);
      if (!current) return;
      if (address === null) return setState("needs-password");
      await connectWallet(address, "embedded").catch(() => undefined);
      if (current) onDone();
    })();
    return () => {
      current = false;
    };
    // Once per opening of the dialog.
  }, []);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!password || isLoading) return;
    try {
      await unlockWallet(password);
      onDone();
    } catch {
      // The hook shows the host's error text.
    }
  };

  if (state === "checking") {
    return (
      <div className="flex items-center justify-center gap-3 py-6 text-sm">
        <Spinner />
        Checking wallet…
      </div>
    );
  }

  if (state === "no-wallet") {
    return (
      <WalletOption
        icon={<Wallet className="size-5" />}
        title="Set Up Wallet"
        subtitle="Create a new wallet or import existing keys"
        onClick={openSetup}
      />
    );
  }

  return (
    <form onSubmit={submit} className="grid gap-3">
      <p className="text-sm">Enter your wallet password to connect.</p>
      <WalletPasswordField value={password} onChange={(event) => setPassword(event.target.value)} />
      <Button type="submit" size="lg" disabled={isLoading || !password}>
        <KeyRound className="size-4" />
        Connect Wallet
      </Button>
      <FieldError message={error ?? undefined} />
      <button type="button" onClick={openSetup} className="text-brand-600 dark:text-brand-400 text-sm hover:underline">
        Forgot password? Create or import a different wallet
      </button>
    </form>
  );
}
