import { Link } from "react-router";
import { assetUrl } from "../../config/endpoints";
import { gameDetail } from "../../routes/paths";

interface GameTitleCellProps {
  game: { slug: string; title: string; thumbnailUrl?: string | null; genres: string[] };
}

/** A list row's first cell: the cover and title linking to the game's page, its first genres below. */
export function GameTitleCell({ game }: GameTitleCellProps) {
  return (
    <div role="cell" className="flex min-w-0 items-center gap-3">
      <Link to={gameDetail(game.slug)} className="block h-16 w-12 shrink-0 overflow-hidden rounded-md bg-zinc-200 dark:bg-white/5">
        {game.thumbnailUrl && <img src={assetUrl(game.thumbnailUrl)} alt="" className="size-full object-cover" />}
      </Link>
      <div className="min-w-0">
        <Link to={gameDetail(game.slug)} className="block truncate font-semibold hover:underline">
          {game.title}
        </Link>
        <p className="text-muted truncate text-xs">{game.genres.slice(0, 3).join(" · ")}</p>
      </div>
    </div>
  );
}
