import { useQuery } from "convex/react";
import { api } from "../../core/backend/api";
import { AchievementList } from "./AchievementList";
import { useGamePage, type GameAchievement } from "./gameDetail";
import { SidePanel } from "./SidePanel";
import { TabColumns } from "./TabColumns";

export function AchievementsTab() {
  const { game } = useGamePage();
  const achievements = useQuery(api.achievements.listBySlug, { slug: game.slug }) as GameAchievement[] | null | undefined;
  return (
    <TabColumns aside={<SidePanel game={game} variant="short" />}>
      {achievements === undefined ? (
        <p className="text-muted">Loading…</p>
      ) : achievements === null ? (
        <p className="text-muted">Game not found.</p>
      ) : achievements.length === 0 ? (
        <p className="text-muted">No achievements available.</p>
      ) : (
        <AchievementList achievements={achievements} />
      )}
    </TabColumns>
  );
}
