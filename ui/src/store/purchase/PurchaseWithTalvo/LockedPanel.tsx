import { useState, type FormEvent } from "react";
import { Button } from "../../../core/ui/Button";
import { FieldError } from "../../../core/ui/TextField";
import { WalletPasswordField } from "../../../launcher/wallet/WalletPasswordField";

interface LockedPanelProps {
  unlocking: boolean;
  error: string | null;
  onUnlock: (password: string) => Promise<boolean>;
  onCancel: () => void;
}

/** The embedded wallet is locked: its password unlocks it and the payment goes on. */
export function LockedPanel({ unlocking, error, onUnlock, onCancel }: LockedPanelProps) {
  const [password, setPassword] = useState("");

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!password || unlocking) return;
    if (await onUnlock(password)) setPassword("");
  };

  return (
    <form onSubmit={submit} className="grid gap-3">
      <p className="text-sm">Your wallet is locked. Enter your password to unlock and continue the payment.</p>
      <WalletPasswordField value={password} onChange={(event) => setPassword(event.target.value)} />
      <FieldError message={error ?? undefined} />
      <div className="grid grid-cols-2 gap-3">
        <Button
          variant="outline"
          onClick={() => {
            setPassword("");
            onCancel();
          }}
        >
          Cancel
        </Button>
        <Button type="submit" disabled={unlocking || !password}>
          Unlock &amp; Pay
        </Button>
      </div>
    </form>
  );
}
