import { AboutSection } from "./AboutSection";
import { AchievementList } from "./AchievementList";
import { AgeCheck } from "./AgeCheck";
import { contentRatingBucket } from "./contentRating";
import { DlcSection } from "./DlcSection";
import { useGamePage } from "./gameDetail";
import { MediaGallery } from "./MediaGallery";
import { SectionHeading } from "./SectionHeading";
import { SidePanel } from "./SidePanel";
import { SystemRequirements } from "./SystemRequirements";
import { TabColumns } from "./TabColumns";

/** The game page's index tab; adult-rated games ask for a date of birth first. */
export function OverviewTab() {
  const { game } = useGamePage();
  const overview = (
    <TabColumns aside={<SidePanel game={game} />}>
      <MediaGallery media={game.media ?? []} />
      <AboutSection game={game} />
      {game.achievements?.length > 0 && (
        <section className="surface p-5">
          <SectionHeading eyebrow={`${game.achievements.length} to unlock`}>Achievements</SectionHeading>
          <AchievementList achievements={game.achievements} />
        </section>
      )}
      <DlcSection dlc={game.dlc ?? []} />
      <SystemRequirements game={game} />
    </TabColumns>
  );
  return contentRatingBucket(game.contentRating) === "18" ? <AgeCheck game={game}>{overview}</AgeCheck> : overview;
}
