import { Link } from "react-router";
import { assetUrl } from "../../core/config/endpoints";
import { gameDetail } from "../../core/routes/paths";
import { GameActionCompact } from "../gameAction/GameActionCompact";
import type { LibraryEntry } from "./libraryEntry";
import { MoreOptionsMenu } from "./MoreOptionsMenu";

export function LibraryCard({ game }: { game: LibraryEntry }) {
  return (
    <article className="surface flex flex-col overflow-hidden" data-testid="library-card">
      <Link to={gameDetail(game.slug)} className="block aspect-[3/4] overflow-hidden bg-zinc-200 dark:bg-white/5">
        {game.thumbnailUrl && (
          <img src={assetUrl(game.thumbnailUrl)} alt="" className="size-full object-cover transition hover:scale-105" />
        )}
      </Link>
      <div className="flex flex-1 flex-col gap-3 p-3">
        <Link to={gameDetail(game.slug)} className="line-clamp-2 font-semibold hover:underline">
          {game.title}
        </Link>
        <div className="mt-auto flex flex-wrap items-center justify-between gap-2">
          <GameActionCompact game={game} />
          <MoreOptionsMenu slug={game.slug} />
        </div>
      </div>
    </article>
  );
}

export function LibraryCardPlaceholder() {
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
