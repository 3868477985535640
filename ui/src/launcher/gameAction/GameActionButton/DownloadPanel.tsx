import { Pause, Play, X } from "lucide-react";
import { Button } from "../../../core/ui/Button";
import { Spinner } from "../../../core/ui/Spinner";
import type { InstallerHandle } from "../../install/useInstaller";
import { downloadSizes } from "../downloadSizes";
import { ProgressBar } from "../ProgressBar";
import { RetryCountdown } from "../RetryCountdown";

const STATUS_TEXT = {
  downloading: "Downloading",
  paused: "Paused",
  verifying: "Verifying…",
  extracting: "Installing…",
} as const;

/** The game page's view of a running download: status, sizes, progress and its controls. */
export function DownloadPanel({ installer }: { installer: InstallerHandle }) {
  const phase = installer.phase as keyof typeof STATUS_TEXT;
  const transferring = phase === "downloading" || phase === "paused";
  const sizes = transferring ? downloadSizes(installer.downloaded, installer.total) : null;
  return (
    <div className="space-y-3 rounded-xl border border-zinc-200 p-4 dark:border-white/10">
      <div className="flex items-center justify-between gap-3 text-sm">
        <span className="inline-flex items-center gap-2 font-medium">
          {!transferring && <Spinner className="size-4" />}
          {STATUS_TEXT[phase]}
        </span>
        {sizes && <span className="text-muted tabular-nums">{sizes}</span>}
      </div>
      <ProgressBar value={installer.progress} />
      {phase === "downloading" && installer.retryAt !== undefined && (
        <RetryCountdown retryAt={installer.retryAt} onRetryNow={installer.retryNow} />
      )}
      {transferring && (
        <div className="flex gap-2">
          {phase === "downloading" ? (
            <Button variant="secondary" className="flex-1" onClick={installer.pause}>
              <Pause className="size-4" />
              Pause
            </Button>
          ) : (
            <Button variant="secondary" className="flex-1" onClick={installer.resume}>
              <Play className="size-4" />
              Resume
            </Button>
          )}
          <Button variant="outline" className="flex-1" onClick={installer.cancel}>
            <X className="size-4" />
            Cancel
          </Button>
        </div>
      )}
    </div>
  );
}
