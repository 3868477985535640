import { Trophy } from "lucide-react";
import { assetUrl } from "../../core/config/endpoints";
import type { GameAchievement } from "./gameDetail";

/** Achievements with their badge, name, reward and description. */
export function AchievementList({ achievements }: { achievements: GameAchievement[] }) {
  return (
    <ul className="grid gap-3 sm:grid-cols-2">
      {achievements.map((achievement) => (
        <li key={achievement._id} className="flex gap-3 rounded-xl border border-zinc-200 p-3 dark:border-white/10">
          {achievement.thumbnailUrl ? (
            <img src={assetUrl(achievement.thumbnailUrl)} alt="" className="size-14 shrink-0 rounded-lg object-cover" />
          ) : (
            <span className="flex size-14 shrink-0 items-center justify-center rounded-lg bg-zinc-100 dark:bg-white/10">
              <Trophy className="size-6 text-amber-500" />
            </span>
          )}
          <div className="min-w-0">
            <p className="font-semibold">{achievement.name}</p>
            <p className="text-xs font-medium text-amber-600 dark:text-amber-400">Reward: {achievement.reward}</p>
            <p className="text-muted mt-1 text-sm">{achievement.description}</p>
          </div>
        </li>
      ))}
    </ul>
  );
}
