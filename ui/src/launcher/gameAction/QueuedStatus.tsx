import { ArrowUp, Play, X } from "lucide-react";
import { Button } from "../../core/ui/Button";
import { cn } from "../../core/ui/cn";
import type { InstallerHandle } from "../install/useInstaller";

/** A download waiting for a free place: its place in the queue and what can be done about it. */
export function QueuedStatus({ installer, compact = false }: { installer: InstallerHandle; compact?: boolean }) {
  const place = installer.queuedPlace ?? 1;
  const size = compact ? "sm" : "md";
  return (
    <div
      className={cn("space-y-2", !compact && "rounded-xl border border-zinc-200 p-4 dark:border-white/10")}
      data-testid="queued-download"
    >
      <p className={cn("flex items-center justify-between gap-2 font-medium", compact ? "text-xs" : "text-sm")}>
        <span>Queued</span>
        <span className="text-muted tabular-nums">#{place} in queue</span>
      </p>
      <div className="flex flex-wrap gap-2">
        <Button variant="secondary" size={size} className="flex-1" disabled={place <= 1} onClick={installer.moveUp}>
          <ArrowUp className="size-4" />
          Move up
        </Button>
        <Button variant="secondary" size={size} className="flex-1" onClick={installer.startNow}>
          <Play className="size-4" />
          Start now
        </Button>
        <Button variant="outline" size={size} className="flex-1" onClick={installer.cancel}>
          <X className="size-4" />
          Remove
        </Button>
      </div>
    </div>
  );
}
