import { cn } from "../../core/ui/cn";

const DOT_COLOURS: Record<string, string> = { online: "bg-emerald-500", away: "bg-amber-400" };

/** Green for online, amber for away, grey for anything else. */
export function PresenceDot({ status, className }: { status: string; className?: string }) {
  return (
    <span
      data-presence={status}
      aria-hidden="true"
      className={cn("block size-3 rounded-full border-2 border-white dark:border-zinc-950", DOT_COLOURS[status] ?? "bg-zinc-400", className)}
    />
  );
}
