import { Check, Copy } from "lucide-react";
import { cn } from "./cn";
import { useCopied } from "./useCopied";

export function CopyButton({ text, label = "Copy", className }: { text: string; label?: string; className?: string }) {
  const { copied, copy } = useCopied();
  const Icon = copied ? Check : Copy;
  return (
    <button
      type="button"
      onClick={() => void copy(text)}
      aria-label={copied ? "Copied" : label}
      className={cn(
        "rounded-md p-1.5 text-zinc-500 transition-colors hover:bg-zinc-100 hover:text-zinc-900 dark:hover:bg-white/10 dark:hover:text-white",
        className,
      )}
    >
      <Icon className={cn("size-4", copied && "text-emerald-500")} />
    </button>
  );
}
