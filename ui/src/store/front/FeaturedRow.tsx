import { useQuery } from "convex/react";
import { Link } from "react-router";
import { api } from "../../core/backend/api";
import { assetUrl } from "../../core/config/endpoints";
import { gameDetail, PATHS } from "../../core/routes/paths";
import { Carousel } from "../carousel/Carousel";
import type { FeaturedEntry } from "../cards/storeGame";
import { StorePrice } from "../cards/StorePrice";
import { StoreSection } from "./StoreSection";

const PLACEHOLDERS = Array.from({ length: 4 }, (_, index) => `placeholder-${index}`);

/** "Featured Games": the curated list in display order; left out when empty. */
export function FeaturedRow() {
  const entries = useQuery(api.featuredGames.listFeatured) as FeaturedEntry[] | undefined;
  if (entries?.length === 0) return null;
  return (
    <StoreSection title="Featured Games" link={{ label: "Browse all", to: PATHS.GAMES }}>
      {entries === undefined ? (
        <div className="grid grid-cols-2 gap-4 lg:grid-cols-4">
          {PLACEHOLDERS.map((key) => (
            <div key={key} className="surface h-80 animate-pulse" aria-hidden />
          ))}
        </div>
      ) : (
        <Carousel
          label="Featured Games"
          items={entries}
          itemKey={(entry) => entry.featuredId ?? entry.game._id}
          renderItem={({ game }) => (
            <Link
              to={gameDetail(game.slug)}
              draggable={false}
              className="surface group block h-full overflow-hidden"
              data-testid="featured-card"
            >
              <div className="aspect-video overflow-hidden bg-zinc-200 dark:bg-white/5">
                {(game.bannerImageUrl ?? game.thumbnailUrl) && (
                  <img
                    src={assetUrl((game.bannerImageUrl ?? game.thumbnailUrl) as string)}
                    alt=""
                    draggable={false}
                    loading="lazy"
                    className="size-full object-cover transition duration-300 group-hover:scale-105"
                  />
                )}
              </div>
              <div className="space-y-2 p-4">
                <p className="text-muted truncate text-xs">{game.genres.slice(0, 4).join(" · ")}</p>
                <p className="truncate text-lg font-semibold">{game.title}</p>
                <p className="text-muted line-clamp-2 min-h-10 text-sm">{game.shortDescription}</p>
                <StorePrice game={game} variant="featured" />
              </div>
            </Link>
          )}
        />
      )}
    </StoreSection>
  );
}
