import { useQuery } from "convex/react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { isNativeHost } from "../../core/host/nativeHost";
import { detectDesktopPlatform } from "../../core/platform/detectPlatform";
import { GameTitleCell } from "../../core/ui/gameList/GameTitleCell";
import { formatBytes, formatPlayTime, formatRelativeDay } from "../format/formatters";
import { GameActionCompact } from "../gameAction/GameActionCompact";
import type { PlayableInfo } from "../gameAction/gameTypes";
import { supportsDesktop } from "../gameAction/resolveGameAction";
import { achievementShare } from "./achievementShare";
import type { LibraryEntry } from "./libraryEntry";
import { LibraryOptionsMenu } from "./LibraryOptionsMenu";

/** The list view's columns, shared by the header and every row. */
export const LIST_COLUMNS =
  "grid grid-cols-[minmax(11rem,1.6fr)_7.5rem_5.5rem_6rem_5rem_minmax(8.5rem,1fr)] items-center gap-3";

const DASH = "—";

/** No source tells the UI which achievements the player earned; the column counts them as 0. */
const EARNED_ACHIEVEMENTS = 0;

export function LibraryRow({ game }: { game: LibraryEntry }) {
  const insideHost = isNativeHost();
  const platform = detectDesktopPlatform();
  const playableArgs = useSignedInArgs({ gameId: game._id, platform });
  const playable = useQuery(
    api.libraryEntries.getPlayableInfo,
    insideHost && supportsDesktop(game.platforms, platform) ? playableArgs : "skip",
  ) as PlayableInfo | undefined;
  const achievements = useQuery(api.achievements.listBySlug, insideHost ? { slug: game.slug } : "skip") as
    | unknown[]
    | null
    | undefined;

  const install = playable?.install;
  const total = achievements?.length ?? 0;
  const share = achievementShare(EARNED_ACHIEVEMENTS, total);
  const installSize = install?.installed ? playable?.build?.installSize : undefined;

  return (
    <div role="row" className={`${LIST_COLUMNS} px-4 py-3`} data-testid="library-row" data-slug={game.slug}>
      <GameTitleCell game={game} />
      <div role="cell" className="text-sm" data-column="Achievements">
        {share === null ? (
          DASH
        ) : (
          <span className="block space-y-1">
            <span className="flex justify-between gap-2 tabular-nums">
              <span>
                {EARNED_ACHIEVEMENTS} / {total}
              </span>
              <span className="text-muted">{share}%</span>
            </span>
            <span className="block h-1.5 overflow-hidden rounded-full bg-zinc-200 dark:bg-white/10">
              <span className="block h-full bg-amber-500" style={{ width: `${share}%` }} />
            </span>
          </span>
        )}
      </div>
      <div role="cell" className="text-sm tabular-nums" data-column="Time Played">
        {install?.playtimeSeconds !== undefined && install?.playtimeSeconds !== null ? formatPlayTime(install.playtimeSeconds) : DASH}
      </div>
      <div role="cell" className="text-sm" data-column="Last Played">
        {install?.lastPlayedAt ? formatRelativeDay(install.lastPlayedAt) : DASH}
      </div>
      <div role="cell" className="text-sm tabular-nums" data-column="Size">
        {installSize ? formatBytes(installSize) : DASH}
      </div>
      <div role="cell" className="flex items-center justify-end gap-2">
        <GameActionCompact game={game} />
        <LibraryOptionsMenu game={game} />
      </div>
    </div>
  );
}

export function LibraryRowPlaceholder() {
  return (
    <div className={`${LIST_COLUMNS} animate-pulse px-4 py-3`} aria-hidden>
      <div className="flex items-center gap-3">
        <div className="h-16 w-12 rounded-md bg-zinc-200 dark:bg-white/10" />
        <div className="h-4 w-40 rounded bg-zinc-200 dark:bg-white/10" />
      </div>
      {[0, 1, 2, 3, 4].map((cell) => (
        <div key={cell} className="h-4 rounded bg-zinc-200 dark:bg-white/10" />
      ))}
    </div>
  );
}
