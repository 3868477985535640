import { Link } from "react-router";
import { api } from "../../core/backend/api";
import { assetUrl } from "../../core/config/endpoints";
import { gameDetail } from "../../core/routes/paths";
import { Carousel } from "../carousel/Carousel";
import { TOP_CHART_CARDS } from "../carousel/carouselMath";
import { PlatformBadges } from "../cards/PlatformBadges";
import type { StoreGame } from "../cards/storeGame";
import { StorePrice } from "../cards/StorePrice";
import { useFirstPage } from "./useFirstPage";

const CHART_SIZE = 10;
const CHARTS = [
  { title: "Top Selling", query: api.topGames.topSelling },
  { title: "Top Free", query: api.topGames.topFreeDownloaded },
  { title: "Most Wishlisted", query: api.topGames.topWishlisted },
] as const;

/** The three top charts side by side, each the first ten games of the last 30 days. */
export function ChartsRow() {
  return (
    <Carousel
      label="Top charts"
      table={TOP_CHART_CARDS}
      items={CHARTS}
      itemKey={(chart) => chart.title}
      renderItem={(chart) => <ChartList title={chart.title} query={chart.query} />}
    />
  );
}

function ChartList({ title, query }: (typeof CHARTS)[number]) {
  const games = useFirstPage(query, {}, CHART_SIZE) as StoreGame[] | undefined;
  return (
    <section aria-label={title} className="surface h-full p-4">
      <h2 className="mb-3 text-lg font-bold">{title}</h2>
      {games === undefined ? (
        <p className="text-muted py-6 text-center text-sm">Loading…</p>
      ) : games.length === 0 ? (
        <p className="text-muted py-6 text-center text-sm">No data in the last 30 days.</p>
      ) : (
        <ol className="space-y-1">
          {games.map((game, index) => (
            <li key={game._id}>
              <Link
                to={gameDetail(game.slug)}
                draggable={false}
                className="flex items-center gap-3 rounded-lg p-1.5 hover:bg-zinc-100 dark:hover:bg-white/5"
              >
                <span className="text-muted w-5 text-right text-sm font-bold">{index + 1}</span>
                <span className="h-12 w-9 shrink-0 overflow-hidden rounded bg-zinc-200 dark:bg-white/10">
                  {game.thumbnailUrl && (
                    <img
                      src={assetUrl(game.thumbnailUrl)}
                      alt=""
                      draggable={false}
                      loading="lazy"
                      className="size-full object-cover"
                    />
                  )}
                </span>
                <span className="min-w-0 flex-1">
                  <span className="block truncate text-sm font-semibold">{game.title}</span>
                  <PlatformBadges platforms={game.platforms} />
                </span>
                <StorePrice game={game} className="shrink-0 text-sm" />
              </Link>
            </li>
          ))}
        </ol>
      )}
    </section>
  );
}
