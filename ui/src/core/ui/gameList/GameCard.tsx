import type { ReactNode } from "react";
import { Link } from "react-router";
import { assetUrl } from "../../config/endpoints";
import { gameDetail } from "../../routes/paths";

interface GameCardProps {
  game: { slug: string; title: string; thumbnailUrl?: string | null };
  /** Spacing of the title and the parts below it. */
  bodyClassName: string;
  testId: string;
  dataSlug?: string;
  children: ReactNode;
}

/** A game's cover and title, both linking to its page, above the parts a listing adds. */
export function GameCard({ game, bodyClassName, testId, dataSlug, children }: GameCardProps) {
  return (
    <article className="surface flex flex-col overflow-hidden" data-testid={testId} data-slug={dataSlug}>
      <Link to={gameDetail(game.slug)} className="block aspect-[3/4] overflow-hidden bg-zinc-200 dark:bg-white/5">
        {game.thumbnailUrl && (
          <img src={assetUrl(game.thumbnailUrl)} alt="" className="size-full object-cover transition hover:scale-105" />
        )}
      </Link>
      <div className={bodyClassName}>
        <Link to={gameDetail(game.slug)} className="line-clamp-2 font-semibold hover:underline">
          {game.title}
        </Link>
        {children}
      </div>
    </article>
  );
}

export function GameCardPlaceholder() {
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
