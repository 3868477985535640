import { useQuery } from "convex/react";
import { useState } from "react";
import { api } from "../../core/backend/api";
import { cn } from "../../core/ui/cn";
import { GAME_CLUB_CATEGORY } from "../model/clubCategories";
import type { ClubCard } from "../model/postTypes";
import { ClubCardView } from "./ClubCardView";
import { ClubRow } from "./ClubRow";
import { CLUB_ORDERS, sortClubs, type ClubOrder } from "./landingLists";

const PLACEHOLDERS = 6;

export function HotClubs() {
  const clubs = useQuery(api.club.listGameClubs, { category: GAME_CLUB_CATEGORY }) as ClubCard[] | undefined;
  const [order, setOrder] = useState<ClubOrder>("trending");
  return (
    <section aria-labelledby="hot-clubs" className="space-y-3">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <h2 id="hot-clubs" className="text-xl font-semibold">
          Hot Game Clubs
        </h2>
        <div role="group" aria-label="Club order" className="flex gap-1 text-sm">
          {CLUB_ORDERS.map((entry) => (
            <button
              key={entry.order}
              type="button"
              aria-pressed={order === entry.order}
              onClick={() => setOrder(entry.order)}
              className={cn(
                "rounded-full px-3 py-1",
                order === entry.order ? "bg-brand-600 text-white" : "text-muted hover:bg-zinc-100 dark:hover:bg-white/10",
              )}
            >
              {entry.label}
            </button>
          ))}
        </div>
      </div>
      <ClubRow label="Hot Game Clubs">
        {clubs === undefined
          ? Array.from({ length: PLACEHOLDERS }, (_, index) => (
              <div key={index} className="aspect-[4/3] animate-pulse rounded-2xl bg-zinc-200 dark:bg-white/10" />
            ))
          : sortClubs(clubs, order).map((club) => <ClubCardView key={club.id} club={club} />)}
      </ClubRow>
    </section>
  );
}
