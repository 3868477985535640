import { useEffect } from "react";
import { ClubCommunity } from "../../community/gameTab/ClubCommunity";
import { CommunityPlaceholder } from "../../community/gameTab/CommunityPlaceholder";
import { recordClubVisit } from "../../core/stores/clubVisits";
import { useGamePage } from "./gameDetail";
import { SidePanel } from "./SidePanel";
import { TabColumns } from "./TabColumns";

/** The game's club feed, or where to find its community when the developer has linked none. */
export function CommunityTab() {
  const { game } = useGamePage();
  useEffect(() => {
    if (game.communityId) recordClubVisit(game.communityId);
  }, [game.communityId]);
  return (
    <TabColumns aside={<SidePanel game={game} variant="short" />}>
      {game.communityId ? <ClubCommunity clubId={game.communityId} /> : <CommunityPlaceholder gameTitle={game.title} />}
    </TabColumns>
  );
}
