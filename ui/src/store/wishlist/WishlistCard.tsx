import { Link } from "react-router";
import { assetUrl } from "../../core/config/endpoints";
import { gameDetail } from "../../core/routes/paths";
import { MoreOptionsMenu } from "../../launcher/library/MoreOptionsMenu";
import type { StoreGame } from "../cards/storeGame";
import { StorePrice } from "../cards/StorePrice";
import { RemoveButton } from "./RemoveButton";

export function WishlistCard({ game }: { game: StoreGame }) {
  return (
    <article className="surface flex flex-col overflow-hidden" data-testid="wishlist-entry" data-slug={game.slug}>
      <Link to={gameDetail(game.slug)} className="block aspect-[3/4] overflow-hidden bg-zinc-200 dark:bg-white/5">
        {game.thumbnailUrl && (
          <img src={assetUrl(game.thumbnailUrl)} alt="" className="size-full object-cover transition hover:scale-105" />
        )}
      </Link>
      <div className="flex flex-1 flex-col gap-2 p-3">
        <Link to={gameDetail(game.slug)} className="line-clamp-2 font-semibold hover:underline">
          {game.title}
        </Link>
        <StorePrice game={game} className="text-sm" />
        <div className="mt-auto flex items-center justify-between gap-2 pt-1">
          <RemoveButton gameId={game._id} />
          <MoreOptionsMenu slug={game.slug} />
        </div>
      </div>
    </article>
  );
}

export function WishlistCardPlaceholder() {
  return (
    <div className="surface animate-pulse overflow-hidden" aria-hidden>
      <div className="aspect-[3/4] bg-zinc-200 dark:bg-white/10" />
      <div className="space-y-3 p-3">
        <div className="h-4 w-3/4 rounded bg-zinc-200 dark:bg-white/10" />
        <div className="h-8 w-20 rounded-lg bg-zinc-200 dark:bg-white/10" />
      </div>
    </div>
  );
}
