import { useQuery } from "convex/react";
import { Link } from "react-router";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { developerGameEdit, PATHS } from "../../core/routes/paths";
import { CenteredSpinner } from "../../core/ui/Spinner";
import { formatCount, formatListPrice, formatMoney, formatPortalPlaytime } from "../format/portalFormats";
import { STATUS_LABELS } from "../games/gameStatus";
import type { DeveloperStats, GameStatus } from "../model/types";
import { GameThumbnail } from "../ui/GameThumbnail";
import { PrimaryLink } from "../ui/PrimaryLink";

const plural = (count: number, word: string) => `${formatCount(count)} ${word}${count === 1 ? "" : "s"}`;

function StatCard({ label, value, note }: { label: string; value: string; note?: string }) {
  return (
    <div className="rounded-2xl border border-zinc-200 p-5 dark:border-white/10">
      <p className="text-muted text-sm">{label}</p>
      <p className="mt-1 text-2xl font-semibold">{value}</p>
      {note && <p className="text-muted mt-1 text-xs">{note}</p>}
    </div>
  );
}

const STATUS_ORDER: GameStatus[] = ["approved", "pending_review", "draft", "rejected"];

/** All-time figures over the developer's games. */
export function DeveloperOverviewScreen() {
  const stats = useQuery(api.developerAnalytics.getDeveloperStats, useSignedInArgs({}));
  return (
    <div className="space-y-6">
      <header className="flex items-center justify-between gap-3">
        <div>
          <h2 className="text-xl font-semibold">Overview</h2>
          <p className="text-muted text-sm">All-time developer analytics</p>
        </div>
        <PrimaryLink to={PATHS.DEVELOPER_ADD}>+ New Game</PrimaryLink>
      </header>
      {stats === undefined ? <CenteredSpinner /> : <Figures stats={stats} />}
    </div>
  );
}

function Figures({ stats }: { stats: DeveloperStats }) {
  const { summary, statusCounts, games } = stats;
  return (
    <>
      <div className="grid gap-4 md:grid-cols-4">
        <StatCard label="Revenue" value={formatMoney(summary.totalRevenue)} note={plural(summary.totalSales, "sale")} />
        <StatCard label="Downloads" value={formatCount(summary.totalDownloads)} note="free game claims" />
        <StatCard label="Wishlists" value={formatCount(summary.totalWishlists)} />
        <StatCard
          label="Total Playtime"
          value={formatPortalPlaytime(summary.totalPlaytimeSeconds)}
          note="across all players"
        />
      </div>
      <div className="flex flex-wrap items-center gap-4 rounded-2xl border border-zinc-200 p-4 text-sm dark:border-white/10">
        <span>
          <strong>{plural(summary.totalGames, "game")}</strong> total
        </span>
        {STATUS_ORDER.map((status) => (
          <span key={status} className="text-muted">
            {STATUS_LABELS[status]} <strong className="text-zinc-900 dark:text-zinc-100">{statusCounts[status] ?? 0}</strong>
          </span>
        ))}
      </div>
      {games.length === 0 ? (
        <div className="rounded-2xl border border-dashed border-zinc-300 p-10 text-center dark:border-white/15">
          <p className="text-muted mb-4">You haven't created any games yet.</p>
          <PrimaryLink to={PATHS.DEVELOPER_ADD}>Create your first game</PrimaryLink>
        </div>
      ) : (
        <PerGameTable games={games} />
      )}
    </>
  );
}

function PerGameTable({ games }: { games: DeveloperStats["games"] }) {
  const hasLive = games.some((game) => game.status === "approved");
  return (
    <section aria-label="Per-game analytics">
      <h3 className="mb-3 font-semibold">Per-game analytics</h3>
      <div className="overflow-x-auto">
        <table className="w-full text-left text-sm">
          <thead className="text-muted">
            <tr>
              {["Game", "Status", "Revenue", "Sales", "Downloads", "Wishlist", "Playtime"].map((column) => (
                <th key={column} className="px-2 py-2 font-medium">
                  {column}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {games.map((game) => (
              <tr key={game.gameId} className="border-t border-zinc-200 dark:border-white/10">
                <td className="px-2 py-2">
                  <Link to={developerGameEdit(game.gameId)} className="flex items-center gap-2 hover:underline">
                    <GameThumbnail storageKey={game.thumbnailUrl} className="w-8" />
                    {game.title || "Untitled"}
                  </Link>
                </td>
                <td className="px-2 py-2">{STATUS_LABELS[game.status]}</td>
                <td className="px-2 py-2">{game.price === 0 ? formatListPrice(0) : formatMoney(game.revenue)}</td>
                <td className="px-2 py-2">{formatCount(game.purchases)}</td>
                <td className="px-2 py-2">{formatCount(game.downloads)}</td>
                <td className="px-2 py-2">{formatCount(game.wishlists)}</td>
                <td className="px-2 py-2">
                  {game.playtimeSeconds === 0 ? "—" : formatPortalPlaytime(game.playtimeSeconds)}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      {hasLive && <p className="text-muted mt-3 text-xs">Revenue sorted highest first. Counts are all-time.</p>}
    </section>
  );
}
