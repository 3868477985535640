import { useQuery } from "convex/react";
import { api } from "../../core/backend/api";
import { Carousel } from "../carousel/Carousel";
import { PROMOTED_CARDS } from "../carousel/carouselMath";
import type { PromotedEntry } from "../cards/storeGame";
import { PromotedCard } from "./PromotedCard";

/** The promoted games, one large card per view; nothing while loading or when there are none. */
export function PromotedRow() {
  const entries = useQuery(api.promotedGames.listPromoted) as PromotedEntry[] | undefined;
  if (entries === undefined) return <div className="surface min-h-80 animate-pulse" aria-hidden />;
  if (entries.length === 0) return null;
  return (
    <Carousel
      label="Promoted games"
      table={PROMOTED_CARDS}
      items={entries}
      itemKey={(entry) => entry.promotedId ?? entry.game._id}
      renderItem={({ game }) => <PromotedCard game={game} />}
    />
  );
}
