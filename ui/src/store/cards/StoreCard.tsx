import { Link } from "react-router";
import { assetUrl } from "../../core/config/endpoints";
import { gameDetail } from "../../core/routes/paths";
import { PlatformBadges } from "./PlatformBadges";
import type { StoreGame } from "./storeGame";
import { StorePrice } from "./StorePrice";
import type { StoreWishlist } from "./useStoreWishlist";
import { WishlistHeart } from "./WishlistHeart";

interface StoreCardProps {
  game: StoreGame;
  /** Null when signed out: no heart. */
  wishlist: StoreWishlist | null;
  /** Shown over the image in ranked rows. */
  rank?: number;
}

/** A game in a store row: portrait image, platforms, two genres, title and price, linking to its page. */
export function StoreCard({ game, wishlist, rank }: StoreCardProps) {
  return (
    <article className="group relative h-full" data-testid="store-card">
      <Link to={gameDetail(game.slug)} draggable={false} className="block h-full">
        <div className="relative aspect-[3/4] overflow-hidden rounded-xl bg-zinc-200 dark:bg-white/5">
          {game.thumbnailUrl && (
            <img
              src={assetUrl(game.thumbnailUrl)}
              alt=""
              width={360}
              height={480}
              draggable={false}
              loading="lazy"
              className="size-full object-cover transition duration-300 group-hover:scale-105"
            />
          )}
          {rank !== undefined && (
            <span className="absolute top-1 left-2.5 text-5xl font-black text-white/90 drop-shadow-[0_2px_6px_rgba(0,0,0,0.7)]">
              {rank}
            </span>
          )}
        </div>
        <div className="mt-2 space-y-1">
          <div className="flex items-center justify-between gap-2">
            <PlatformBadges platforms={game.platforms} />
            <span className="text-muted truncate text-xs">{game.genres.slice(0, 2).join(" · ")}</span>
          </div>
          <p className="truncate font-semibold">{game.title}</p>
          <StorePrice game={game} className="text-sm" />
        </div>
      </Link>
      {wishlist && <WishlistHeart on={wishlist.has(game._id)} onToggle={() => wishlist.toggle(game._id)} />}
    </article>
  );
}

export function StoreCardPlaceholder() {
  return (
    <div className="animate-pulse" aria-hidden>
      <div className="aspect-[3/4] rounded-xl bg-zinc-200 dark:bg-white/10" />
      <div className="mt-2 h-4 w-3/4 rounded bg-zinc-200 dark:bg-white/10" />
      <div className="mt-2 h-4 w-1/3 rounded bg-zinc-200 dark:bg-white/10" />
    </div>
  );
}
