import { cn } from "../../core/ui/cn";

/** A download's progress, clamped to 0..1. */
export function ProgressBar({ value, className }: { value: number; className?: string }) {
  const share = Math.min(Math.max(Number.isFinite(value) ? value : 0, 0), 1);
  return (
    <div
      role="progressbar"
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={Math.round(share * 100)}
      className={cn("h-2 w-full overflow-hidden rounded-full bg-zinc-200 dark:bg-white/10", className)}
    >
      <div className="h-full rounded-full bg-brand-500 transition-[width] duration-200" style={{ width: `${share * 100}%` }} />
    </div>
  );
}
