import { AlertTriangle, RotateCcw } from "lucide-react";
import { Button } from "../../../core/ui/Button";
import { cn } from "../../../core/ui/cn";

/** A failed download's text, with "Retry" when the action can start it again. */
export function DownloadError({ error, onRetry, compact = false }: { error: string | null; onRetry?: () => void; compact?: boolean }) {
  return (
    <div className={cn("space-y-2", compact && "text-sm")}>
      <p role="alert" className="flex items-start gap-2 text-sm text-red-600 dark:text-red-400">
        <AlertTriangle className="mt-0.5 size-4 shrink-0" />
        <span>{error || "Download failed"}</span>
      </p>
      {onRetry && (
        <Button variant="secondary" size={compact ? "sm" : "md"} className="w-full" onClick={onRetry}>
          <RotateCcw className="size-4" />
          Retry
        </Button>
      )}
    </div>
  );
}
