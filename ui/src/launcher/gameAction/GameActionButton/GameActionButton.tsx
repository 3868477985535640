import { Coins } from "lucide-react";
import { Button } from "../../../core/ui/Button";
import type { ActionGame } from "../gameTypes";
import { QueuedStatus } from "../QueuedStatus";
import { useGameActionControls } from "../useGameActionControls";
import { DownloadError } from "./DownloadError";
import { DownloadPanel } from "./DownloadPanel";
import { MainAction } from "./MainAction";
import { MobileSection } from "./MobileSection";

/**
 * The game page's call to action. A queued or running download, then a failed one, take precedence over the
 * resolved action; the token purchase and the mobile versions follow underneath.
 */
export function GameActionButton({ game }: { game: ActionGame }) {
  const controls = useGameActionControls(game);
  const { action, installer } = controls;
  const offersPurchase = action.kind === "buy" || action.kind === "get";

  return (
    <div className="space-y-3" data-testid="game-action">
      {installer.queuedPlace !== null ? (
        <QueuedStatus installer={installer} />
      ) : installer.isActive ? (
        <DownloadPanel installer={installer} />
      ) : installer.phase === "error" ? (
        <DownloadError error={installer.error} onRetry={controls.retry} />
      ) : (
        <MainAction controls={controls} />
      )}
      {offersPurchase && game.talvoPrice !== undefined && game.talvoPrice !== null && (
        <Button variant="outline" className="w-full" onClick={controls.buyWithTalvo}>
          <Coins className="size-4" />
          Buy with TALVO · {game.talvoPrice}
        </Button>
      )}
      <MobileSection game={game} />
    </div>
  );
}
