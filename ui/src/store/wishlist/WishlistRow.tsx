import { GameTitleCell } from "../../core/ui/gameList/GameTitleCell";
import { platformBadges } from "../../launcher/gamePage/PlatformIcons";
import { MoreOptionsMenu } from "../../launcher/library/MoreOptionsMenu";
import type { StoreGame } from "../cards/storeGame";
import { StorePrice } from "../cards/StorePrice";
import { RemoveButton } from "./RemoveButton";

/** The list view's columns, shared by the header and every row. */
export const WISHLIST_COLUMNS =
  "grid grid-cols-[minmax(12rem,2fr)_minmax(7rem,1fr)_8rem_minmax(9rem,auto)] items-center gap-3";

export function WishlistRow({ game }: { game: StoreGame }) {
  const platforms = platformBadges(game.platforms).map(({ name }) => name);
  return (
    <div role="row" className={`${WISHLIST_COLUMNS} px-4 py-3`} data-testid="wishlist-entry" data-slug={game.slug}>
      <GameTitleCell game={game} />
      <div role="cell" className="text-muted text-sm">
        {platforms.length > 0 ? platforms.join(" · ") : "—"}
      </div>
      <div role="cell" className="text-sm">
        <StorePrice game={game} />
      </div>
      <div role="cell" className="flex items-center justify-end gap-2">
        <RemoveButton gameId={game._id} />
        <MoreOptionsMenu slug={game.slug} />
      </div>
    </div>
  );
}

export function WishlistRowPlaceholder() {
  return (
    <div className={`${WISHLIST_COLUMNS} animate-pulse px-4 py-3`} aria-hidden>
      <div className="flex items-center gap-3">
        <div className="h-16 w-12 rounded-md bg-zinc-200 dark:bg-white/10" />
        <div className="h-4 w-32 rounded bg-zinc-200 dark:bg-white/10" />
      </div>
      <div className="h-4 w-20 rounded bg-zinc-200 dark:bg-white/10" />
      <div className="h-4 w-14 rounded bg-zinc-200 dark:bg-white/10" />
      <div />
    </div>
  );
}
