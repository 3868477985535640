import { useEffect } from "react";
import { recordClubVisit } from "../../core/stores/clubVisits";
import { useGamePage } from "./gameDetail";
import { SidePanel } from "./SidePanel";
import { TabColumns } from "./TabColumns";

/** The game's club. Its feed belongs to the community area; until that lands this tab holds its place. */
export function CommunityTab() {
  const { game } = useGamePage();
  useEffect(() => {
    if (game.communityId) recordClubVisit(game.communityId);
  }, [game.communityId]);
  return (
    <TabColumns aside={<SidePanel game={game} variant="short" />}>
      <div className="surface flex flex-col items-center gap-3 px-6 py-16 text-center">
        <img src="/assets/grovehall.webp" alt="" className="size-12 rounded-xl" />
        <h2 className="text-xl font-semibold">Community</h2>
        <p className="text-muted max-w-md">
          {game.communityId
            ? "The club feed for this game is coming to the app soon."
            : "This game doesn't have a community club yet."}
        </p>
      </div>
    </TabColumns>
  );
}
