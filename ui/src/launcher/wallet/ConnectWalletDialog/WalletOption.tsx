import type { ReactNode } from "react";
import { cn } from "../../../core/ui/cn";

interface WalletOptionProps {
  icon: ReactNode;
  title: string;
  subtitle: string;
  onClick?: () => void;
  disabled?: boolean;
}

/** One way to connect: a wide button with a title and a line under it. */
export function WalletOption({ icon, title, subtitle, onClick, disabled }: WalletOptionProps) {
  return (
    <button
      type="button"
      onClick={onClick}
      disabled={disabled}
      className={cn(
        "flex w-full items-center gap-4 rounded-xl border border-zinc-200 p-4 text-left transition-colors dark:border-white/10",
        disabled ? "cursor-not-allowed opacity-60" : "hover:border-brand-400 hover:bg-brand-50/60 dark:hover:bg-white/5",
      )}
    >
      <span className="bg-brand-100 text-brand-700 dark:bg-brand-900/60 dark:text-brand-300 flex size-10 shrink-0 items-center justify-center rounded-full">
        {icon}
      </span>
      <span className="min-w-0">
        <span className="block font-semibold">{title}</span>
        <span className="text-muted block text-sm">{subtitle}</span>
      </span>
    </button>
  );
}
