import { AlertTriangle, CheckCircle2, Wrench, X } from "lucide-react";
import { Button } from "../../core/ui/Button";
import { cn } from "../../core/ui/cn";
import { Spinner } from "../../core/ui/Spinner";
import { ProgressBar } from "../gameAction/ProgressBar";
import { reportIsClean, reportSummary } from "./maintenanceState";
import type { GameMaintenanceHandle } from "./useGameMaintenance";

/** How many damaged files are named; the rest are counted in the summary. */
const LISTED_FILES = 5;

/** The running verify or uninstall of a game, or how the last one went. */
export function MaintenanceStatus({ maintenance, compact = false }: { maintenance: GameMaintenanceHandle; compact?: boolean }) {
  const { task, report, notice, error } = maintenance;
  const text = compact ? "text-xs" : "text-sm";
  if (task) {
    return (
      <div className={cn("space-y-1.5", text)} role="status">
        <span className="inline-flex items-center gap-2 font-medium">
          <Spinner className="size-3.5" />
          {task === "verifying" ? "Verifying files…" : "Uninstalling…"}
        </span>
        {task === "verifying" && (
          <ProgressBar value={maintenance.total > 0 ? maintenance.hashed / maintenance.total : 0} className="h-1.5" />
        )}
      </div>
    );
  }
  if (report) {
    const clean = reportIsClean(report);
    const damaged = [...report.missing.map((path) => `${path} (missing)`), ...report.changed.map((path) => `${path} (changed)`)];
    return (
      <div className={cn("space-y-2", text)} role="status" data-testid="verify-report">
        <p className={cn("flex items-start gap-2", clean ? "text-emerald-700 dark:text-emerald-300" : "text-amber-700 dark:text-amber-300")}>
          {clean ? <CheckCircle2 className="mt-0.5 size-4 shrink-0" /> : <AlertTriangle className="mt-0.5 size-4 shrink-0" />}
          <span>{reportSummary(report)}</span>
        </p>
        {!clean && (
          <ul className="text-muted space-y-0.5 break-all">
            {damaged.slice(0, LISTED_FILES).map((line) => (
              <li key={line}>{line}</li>
            ))}
            {damaged.length > LISTED_FILES && <li>and {damaged.length - LISTED_FILES} more</li>}
          </ul>
        )}
        <div className="flex gap-2">
          {!clean && maintenance.repair && (
            <Button size="sm" className="flex-1" onClick={maintenance.repair}>
              <Wrench className="size-4" />
              Repair
            </Button>
          )}
          <Button size="sm" variant="secondary" className="flex-1" onClick={maintenance.dismiss}>
            Dismiss
          </Button>
        </div>
      </div>
    );
  }
  const message = error ?? notice;
  if (!message) return null;
  return (
    <p
      role={error ? "alert" : "status"}
      className={cn("flex items-start gap-2", text, error ? "text-red-600 dark:text-red-400" : "text-muted")}
    >
      <span className="flex-1">{message}</span>
      <button type="button" aria-label="Dismiss" className="shrink-0" onClick={maintenance.dismiss}>
        <X className="size-4" />
      </button>
    </p>
  );
}
