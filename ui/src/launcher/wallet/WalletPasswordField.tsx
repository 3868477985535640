import type { ChangeEvent } from "react";
import { PasswordField } from "../../core/ui/TextField";

interface WalletPasswordFieldProps {
  value: string;
  onChange: (event: ChangeEvent<HTMLInputElement>) => void;
}

/** The focused password box that unlocks the embedded wallet. */
export function WalletPasswordField({ value, onChange }: WalletPasswordFieldProps) {
  return (
    <PasswordField
      label="Wallet password"
      hideLabel
      placeholder="Wallet password…"
      autoFocus
      autoComplete="current-password"
      value={value}
      onChange={onChange}
    />
  );
}
