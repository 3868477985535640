import { Ban, Download, ExternalLink as ExternalIcon, Library, Play, RefreshCw, ShoppingCart } from "lucide-react";
import { Link } from "react-router";
import { PATHS } from "../../../core/routes/paths";
import { Button } from "../../../core/ui/Button";
import { Spinner } from "../../../core/ui/Spinner";
import { formatBytes, formatPrice } from "../../format/formatters";
import { RunningStatus } from "../RunningStatus";
import type { GameActionControls } from "../useGameActionControls";

const WIDE = "w-full";

/** The main button of the game page for the resolved action. */
export function MainAction({ controls }: { controls: GameActionControls }) {
  const { action, runPhase, purchasing } = controls;
  switch (action.kind) {
    case "loading":
      return (
        <Button size="lg" className={WIDE} disabled aria-busy>
          <Spinner className="size-5 text-current" />
        </Button>
      );
    case "comingSoon":
      return (
        <Button size="lg" className={WIDE} disabled>
          Coming Soon
        </Button>
      );
    case "buy":
      return (
        <Button size="lg" className={WIDE} onClick={controls.buy}>
          <ShoppingCart className="size-5" />
          Buy {formatPrice(action.price)}
        </Button>
      );
    case "get":
      return (
        <Button size="lg" className={WIDE} disabled={purchasing} onClick={() => void controls.get()}>
          {purchasing ? <Spinner className="size-5 text-current" /> : "Get"}
        </Button>
      );
    case "owned":
      return (
        <div className="grid gap-2">
          <Button size="lg" className={WIDE} onClick={controls.openLauncher}>
            <ExternalIcon className="size-5" />
            Open in Launcher
          </Button>
          <Link
            to={PATHS.ACCOUNT_LIBRARY}
            className="inline-flex h-10 items-center justify-center gap-2 rounded-xl border border-zinc-300 text-sm font-medium hover:bg-zinc-50 dark:border-white/15 dark:hover:bg-white/5"
          >
            <Library className="size-4" />
            In Library
          </Link>
        </div>
      );
    case "unsupportedPlatform":
      return (
        <Button size="lg" variant="secondary" className={WIDE} onClick={controls.showUnsupported}>
          <Ban className="size-5" />
          Not available on this device
        </Button>
      );
    case "install":
      return (
        <Button size="lg" className={WIDE} onClick={() => controls.openInstall(action.build)}>
          <Download className="size-5" />
          Install · {formatBytes(action.build.fileSize)}
        </Button>
      );
    case "update":
      if (runPhase) return <RunningStatus phase={runPhase} />;
      return (
        <div className="grid gap-2">
          <Button size="lg" className={WIDE} onClick={() => controls.update(action.build)}>
            <RefreshCw className="size-5" />
            Update
          </Button>
          <Button variant="secondary" className={WIDE} onClick={() => controls.play(action.launchCommand)}>
            <Play className="size-4" />
            Play
          </Button>
        </div>
      );
    case "play":
      if (runPhase) return <RunningStatus phase={runPhase} />;
      return (
        <Button size="lg" className={WIDE} onClick={() => controls.play(action.launchCommand)}>
          <Play className="size-5" />
          Play
        </Button>
      );
  }
}
