import { AchievementsSection } from "../achievements/AchievementsSection";
import { BuildsSection } from "../builds/BuildsSection";
import { isEditable } from "../games/gameStatus";
import { MediaGallery } from "../media/MediaGallery";
import type { DeveloperGame } from "../model/types";
import { ImageSection } from "./ImageSection";

/** The game's stored files: images, gallery, builds and achievement badges. */
export function GameFileSections({ game }: { game: DeveloperGame }) {
  const editable = isEditable(game.status);
  return (
    <>
      <ImageSection game={game} kind="thumbnail" editable={editable} />
      <ImageSection game={game} kind="logo" editable={editable} />
      <ImageSection game={game} kind="banner" editable={editable} />
      <MediaGallery game={game} />
      <BuildsSection game={game} editable={editable} />
      <AchievementsSection gameId={game._id} />
    </>
  );
}
