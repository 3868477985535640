import { Pause, Play, X } from "lucide-react";
import { Button } from "../../core/ui/Button";
import { Spinner } from "../../core/ui/Spinner";
import { MaintenanceStatus } from "../manage/MaintenanceStatus";
import { useGameMaintenance } from "../manage/useGameMaintenance";
import { DownloadError } from "./GameActionButton/DownloadError";
import { downloadSizes } from "./downloadSizes";
import type { ActionGame } from "./gameTypes";
import { ProgressBar } from "./ProgressBar";
import { QueuedStatus } from "./QueuedStatus";
import { RetryCountdown } from "./RetryCountdown";
import { RunningStatus } from "./RunningStatus";
import { useGameActionControls, type GameActionControls } from "./useGameActionControls";

const STATUS_TEXT = { downloading: "Downloading", paused: "Paused", verifying: "Verifying", extracting: "Installing" } as const;

const ICON_BUTTON =
  "inline-flex size-7 items-center justify-center rounded-lg text-zinc-600 hover:bg-zinc-100 dark:text-zinc-300 dark:hover:bg-white/10";

/** The library's smaller action button: the same precedence as the game page's, with shorter texts. */
export function GameActionCompact({ game }: { game: ActionGame }) {
  const maintenance = useGameMaintenance(game);
  return (
    <div className="flex min-w-0 flex-col gap-2">
      <CompactMain game={game} />
      <MaintenanceStatus compact maintenance={maintenance} />
    </div>
  );
}

function CompactMain({ game }: { game: ActionGame }) {
  const controls = useGameActionControls(game);
  const { installer } = controls;
  if (installer.queuedPlace !== null) return <QueuedStatus compact installer={installer} />;
  if (installer.isActive) return <CompactDownload controls={controls} />;
  if (installer.phase === "error") return <DownloadError compact error={installer.error} onRetry={controls.retry} />;
  return <CompactAction controls={controls} />;
}

function CompactDownload({ controls: { installer } }: { controls: GameActionControls }) {
  const phase = installer.phase as keyof typeof STATUS_TEXT;
  const transferring = phase === "downloading" || phase === "paused";
  const sizes = transferring ? downloadSizes(installer.downloaded, installer.total) : null;
  return (
    <div className="w-full min-w-40 space-y-1.5" data-testid="compact-download">
      <div className="flex items-center justify-between gap-2 text-xs">
        <span className="inline-flex items-center gap-1.5 font-medium">
          {!transferring && <Spinner className="size-3.5" />}
          {STATUS_TEXT[phase]}
        </span>
        {sizes && <span className="text-muted tabular-nums">{sizes}</span>}
        {transferring && (
          <span className="flex">
            {phase === "downloading" ? (
              <button type="button" aria-label="Pause" title="Pause" className={ICON_BUTTON} onClick={installer.pause}>
                <Pause className="size-4" />
              </button>
            ) : (
              <button type="button" aria-label="Resume" title="Resume" className={ICON_BUTTON} onClick={installer.resume}>
                <Play className="size-4" />
              </button>
            )}
            <button type="button" aria-label="Cancel" title="Cancel" className={ICON_BUTTON} onClick={installer.cancel}>
              <X className="size-4" />
            </button>
          </span>
        )}
      </div>
      <ProgressBar value={installer.progress} className="h-1.5" />
      {phase === "downloading" && installer.retryAt !== undefined && (
        <RetryCountdown retryAt={installer.retryAt} onRetryNow={installer.retryNow} />
      )}
    </div>
  );
}

function CompactAction({ controls }: { controls: GameActionControls }) {
  const { action, runPhase, purchasing } = controls;
  switch (action.kind) {
    case "loading":
      return <Spinner className="size-4" />;
    case "comingSoon":
      return <span className="text-muted text-sm">Coming Soon</span>;
    case "buy":
    case "get":
      return (
        <Button size="sm" disabled={purchasing} onClick={() => void controls.get()}>
          {purchasing ? <Spinner className="size-4 text-current" /> : action.kind === "buy" ? "Buy" : "Get"}
        </Button>
      );
    case "owned":
      return (
        <Button size="sm" variant="secondary" className="whitespace-nowrap" onClick={controls.openLauncher}>
          Open in Launcher
        </Button>
      );
    case "unsupportedPlatform":
      return <span className="text-muted text-sm">OS Unsupported</span>;
    case "install":
      return (
        <Button size="sm" onClick={() => controls.openInstall(action.build)}>
          Install
        </Button>
      );
    case "update":
      if (runPhase) return <RunningStatus compact phase={runPhase} />;
      return (
        <span className="flex gap-2">
          <Button size="sm" onClick={() => controls.update(action.build)}>
            Update
          </Button>
          <Button size="sm" variant="secondary" onClick={() => controls.play(action.launchCommand)}>
            Play
          </Button>
        </span>
      );
    case "play":
      if (runPhase) return <RunningStatus compact phase={runPhase} />;
      return (
        <Button size="sm" onClick={() => controls.play(action.launchCommand)}>
          <Play className="size-3.5" />
          Play
        </Button>
      );
  }
}
