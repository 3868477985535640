import { NavLink } from "react-router";
import { gameAchievements, gameCommunity, gameDetail } from "../../core/routes/paths";
import { cn } from "../../core/ui/cn";

const TAB = "inline-flex items-center gap-2 border-b-2 px-1 pb-3 text-sm font-medium transition-colors";

function tabClass({ isActive }: { isActive: boolean }) {
  return cn(
    TAB,
    isActive
      ? "border-brand-500 text-zinc-900 dark:text-white"
      : "text-muted border-transparent hover:text-zinc-900 dark:hover:text-white",
  );
}

/** Overview (exact match), Achievements and Community; the FAQs page has no tab. */
export function GameTabs({ slug }: { slug: string }) {
  return (
    <nav aria-label="Game sections" className="mt-5 flex gap-6 border-b border-zinc-200 dark:border-white/10">
      <NavLink to={gameDetail(slug)} end className={tabClass}>
        Overview
      </NavLink>
      <NavLink to={gameAchievements(slug)} className={tabClass}>
        Achievements
      </NavLink>
      <NavLink to={gameCommunity(slug)} className={tabClass}>
        <img src="/assets/grovehall.webp" alt="" className="size-4 rounded" />
        Community
      </NavLink>
    </nav>
  );
}
