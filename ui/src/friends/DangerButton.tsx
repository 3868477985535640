import type { ButtonHTMLAttributes } from "react";

const SOLID = "bg-red-600 text-white hover:bg-red-700";
const QUIET = "text-red-600 hover:bg-red-500/10 dark:text-red-400";

/** A small button for steps that end a relationship: solid to confirm, quiet to start asking. */
export function DangerButton({ solid = false, ...rest }: ButtonHTMLAttributes<HTMLButtonElement> & { solid?: boolean }) {
  return (
    <button
      type="button"
      className={`inline-flex h-8 items-center justify-center rounded-xl px-3 text-sm font-medium transition-colors ${solid ? SOLID : QUIET}`}
      {...rest}
    />
  );
}
