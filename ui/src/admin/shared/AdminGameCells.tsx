// The cells the catalogue and the curated lists share: game, developer, genres, platforms, price.
import { Link } from "react-router";
import { assetUrl } from "../../core/config/endpoints";
import { dashboardGameReview } from "../../core/routes/paths";
import { PlatformBadges } from "../../store/cards/PlatformBadges";
import { genreSummary } from "./adminFormat";
import { AdminPrice } from "./AdminPrice";
import type { CatalogueGame } from "./adminTypes";

/** Thumbnail, title and slug, linking to the game's review page. */
export function AdminGameCell({ game }: { game: CatalogueGame }) {
  return (
    <span role="cell" className="min-w-0">
      <Link to={dashboardGameReview(game._id)} className="flex min-w-0 items-center gap-3 hover:underline">
        <span className="block h-12 w-9 shrink-0 overflow-hidden rounded-md bg-zinc-200 dark:bg-white/5">
          {game.thumbnailUrl && <img src={assetUrl(game.thumbnailUrl)} alt="" className="size-full object-cover" />}
        </span>
        <span className="min-w-0">
          <span className="block truncate font-semibold">{game.title}</span>
          <span className="text-muted block truncate text-xs">{game.slug}</span>
        </span>
      </Link>
    </span>
  );
}

/** Developer, genres, platforms and price of one game row. */
export function AdminGameDetailCells({ game }: { game: CatalogueGame }) {
  return (
    <>
      <span role="cell" className="truncate text-sm">
        {game.developer ?? "—"}
      </span>
      <span role="cell" className="truncate text-sm">
        {genreSummary(game.genres)}
      </span>
      <span role="cell">
        <PlatformBadges platforms={game.platforms} />
      </span>
      <span role="cell" className="text-sm">
        <AdminPrice game={game} />
      </span>
    </>
  );
}
