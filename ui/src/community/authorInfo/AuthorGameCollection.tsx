import { useQuery } from "convex/react";
import { Link } from "react-router";
import { api } from "../../core/backend/api";
import type { GameCollection } from "./authorTypes";

/** The games the author owns, when the author lets the viewer see them; a game's link closes the card. */
export function AuthorGameCollection({ profileId, onNavigate }: { profileId: string; onNavigate: () => void }) {
  const collection = useQuery(api.purchases.listUserGameCollection, { profileId }) as GameCollection | undefined;
  if (!collection?.allowed) return null;
  return (
    <section aria-label="Game collection" className="mt-5">
      <h3 className="text-sm font-semibold">Game collection ({collection.games.length})</h3>
      {collection.games.length === 0 ? (
        <p className="text-muted mt-2 text-sm">No games yet</p>
      ) : (
        <ul className="mt-2 grid grid-cols-3 gap-2">
          {collection.games.map((game) => (
            <li key={game._id}>
              <Link to={`/games/${game.slug}`} onClick={onNavigate} className="block space-y-1 hover:opacity-90">
                {game.thumbnailUrl ? (
                  <img src={game.thumbnailUrl} alt="" className="aspect-video w-full rounded-lg object-cover" />
                ) : (
                  <span className="block aspect-video w-full rounded-lg bg-zinc-200 dark:bg-white/10" />
                )}
                <span className="line-clamp-2 text-xs font-medium">{game.title}</span>
              </Link>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
