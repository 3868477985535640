import { ShieldCheck } from "lucide-react";
import { useState, type FormEvent } from "react";
import { Button } from "../../../core/ui/Button";
import { FieldError, PasswordField } from "../../../core/ui/TextField";
import { walletPasswordProblem } from "./walletPassword";

/** Step 1: the password that seals the key; Enter in either field continues like the button. */
export function PasswordStep({ onContinue }: { onContinue: (password: string) => void }) {
  const [password, setPassword] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [problem, setProblem] = useState<string | null>(null);

  const submit = (event: FormEvent) => {
    event.preventDefault();
    const found = walletPasswordProblem(password, confirmation);
    setProblem(found);
    if (!found) onContinue(password);
  };

  return (
    <form onSubmit={submit} className="mt-5 grid gap-4">
      <p className="flex gap-2 rounded-xl bg-brand-50 p-3 text-sm text-brand-900 dark:bg-brand-900/30 dark:text-brand-100">
        <ShieldCheck className="mt-0.5 size-4 shrink-0" />
        Your private key is encrypted with this password and stored securely. You will enter it to access your
        wallet.
      </p>
      <PasswordField
        label="Password"
        placeholder="At least 8 characters…"
        autoFocus
        autoComplete="new-password"
        value={password}
        onChange={(event) => setPassword(event.target.value)}
      />
      <PasswordField
        label="Confirm Password"
        placeholder="Re-enter password…"
        autoComplete="new-password"
        value={confirmation}
        onChange={(event) => setConfirmation(event.target.value)}
      />
      <FieldError message={problem ?? undefined} />
      <Button type="submit" size="lg" disabled={!password || !confirmation}>
        Continue
      </Button>
    </form>
  );
}
