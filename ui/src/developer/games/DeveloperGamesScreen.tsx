import { format } from "date-fns";
import { useState } from "react";
import { Link } from "react-router";
import { api } from "../../core/backend/api";
import { useCursorPages } from "../../core/backend/useCursorPages";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { developerGameEdit, gameCommunity, PATHS } from "../../core/routes/paths";
import { PageButtons } from "../../core/ui/paging/PageButtons";
import { CreateClubDialogs } from "../club/CreateClubDialogs";
import { formatListPrice } from "../format/portalFormats";
import type { MyGame } from "../model/types";
import { GameThumbnail } from "../ui/GameThumbnail";
import { PrimaryLink } from "../ui/PrimaryLink";
import { readiness, STATUS_LABELS } from "./gameStatus";

const PAGE_SIZE = 20;
const PLACEHOLDER_ROWS = 6;
const SHOWN_PLATFORMS = [
  ["windows", "Windows"],
  ["macos", "macOS"],
  ["linux", "Linux"],
  ["android", "Android"],
  ["ios", "iOS"],
] as const;
const COLUMNS = ["Game", "Genres", "Platforms", "Price", "Status", "Readiness", "Created"];

/** The developer's games, twenty to a page. */
export function DeveloperGamesScreen() {
  const paging = useCursorPages(api.games.getMyGamesPaginated, useSignedInArgs({}), PAGE_SIZE);
  const [clubFor, setClubFor] = useState<MyGame | null>(null);
  const games = paging.page?.page;
  return (
    <div className="space-y-6">
      <header className="flex items-center justify-between gap-3">
        <div>
          <h2 className="text-xl font-semibold">Games</h2>
          <p className="text-muted text-sm">Add and manage your game listings</p>
        </div>
        <PrimaryLink to={PATHS.DEVELOPER_ADD}>Add game</PrimaryLink>
      </header>
      {games?.length === 0 && paging.pageNumber === 0 ? (
        <div className="rounded-2xl border border-dashed border-zinc-300 p-10 text-center dark:border-white/15">
          <p className="font-semibold">No games yet</p>
          <p className="text-muted mb-4 text-sm">Start by creating your first game listing.</p>
          <PrimaryLink to={PATHS.DEVELOPER_ADD}>Create your first game</PrimaryLink>
        </div>
      ) : (
        <div className="overflow-x-auto">
          <table className="w-full text-left text-sm">
            <thead className="text-muted">
              <tr>
                {COLUMNS.map((column) => (
                  <th key={column} className="px-2 py-2 font-medium">
                    {column}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {games
                ? games.map((game) => <GameRow key={game._id} game={game} onCreateClub={() => setClubFor(game)} />)
                : Array.from({ length: PLACEHOLDER_ROWS }, (_, row) => (
                    <tr key={row} data-testid="placeholder-row" className="border-t border-zinc-200 dark:border-white/10">
                      <td colSpan={COLUMNS.length} className="px-2 py-3">
                        <div className="h-10 animate-pulse rounded-lg bg-zinc-100 dark:bg-white/5" />
                      </td>
                    </tr>
                  ))}
            </tbody>
          </table>
        </div>
      )}
      {paging.knownPages > 1 && <PageButtons paging={paging} />}
      {clubFor && (
        <CreateClubDialogs gameId={clubFor._id} title={clubFor.title || "Untitled game"} onClose={() => setClubFor(null)} />
      )}
    </div>
  );
}

function PriceCell({ game }: { game: MyGame }) {
  if (game.price === 0) return <>{formatListPrice(0)}</>;
  const original = game.originalPrice;
  if (original === undefined || original <= game.price) return <>{formatListPrice(game.price)}</>;
  const percent = Math.round(((original - game.price) / original) * 100);
  return (
    <span className="flex flex-wrap items-center gap-1.5">
      <span className="rounded bg-emerald-100 px-1 text-xs text-emerald-800 dark:bg-emerald-500/15 dark:text-emerald-300">
        {percent}% off
      </span>
      <span className="text-muted line-through">{formatListPrice(original)}</span>
      <span>{formatListPrice(game.price)}</span>
    </span>
  );
}

function GameRow({ game, onCreateClub }: { game: MyGame; onCreateClub: () => void }) {
  const platforms = SHOWN_PLATFORMS.filter(([key]) => game.platforms[key]).map(([, label]) => label);
  return (
    <tr className="border-t border-zinc-200 align-middle dark:border-white/10">
      <td className="px-2 py-2">
        <Link to={developerGameEdit(game._id)} className="flex items-center gap-3 hover:underline">
          <GameThumbnail storageKey={game.thumbnailUrl} className="w-10" />
          <span>
            <span className="block font-medium">{game.title || "Untitled game"}</span>
            <span className="text-muted text-xs">{game.slug}</span>
          </span>
        </Link>
      </td>
      <td className="px-2 py-2">
        {game.genres.slice(0, 2).join(", ")}
        {game.genres.length > 2 && <span className="text-muted"> +{game.genres.length - 2}</span>}
      </td>
      <td className="px-2 py-2">{platforms.join(", ")}</td>
      <td className="px-2 py-2">
        <PriceCell game={game} />
      </td>
      <td className="px-2 py-2">
        <span className="block">{STATUS_LABELS[game.status]}</span>
        {game.status === "approved" &&
          (game.communityId ? (
            <Link to={gameCommunity(game.slug)} className="text-brand-500 text-xs hover:underline">
              View club
            </Link>
          ) : (
            <button type="button" onClick={onCreateClub} className="text-brand-500 text-xs hover:underline">
              Create club
            </button>
          ))}
      </td>
      <td className="px-2 py-2">{readiness(game)}</td>
      <td className="px-2 py-2 whitespace-nowrap">{format(game._creationTime, "MMM d, yyyy")}</td>
    </tr>
  );
}
