import { useQuery } from "convex/react";
import { BadgeCheck } from "lucide-react";
import { useState } from "react";
import { useNavigate } from "react-router";
import { api } from "../../core/backend/api";
import { gameCommunity, PATHS } from "../../core/routes/paths";
import { readClubVisits } from "../../core/stores/clubVisits";
import { PersonAvatar } from "../feed/PersonAvatar";
import type { ClubSummary } from "../model/postTypes";
import { RECENT_SLOTS, recentSlots } from "./landingLists";

/** The last five clubs visited on this device, read once when the page opens. */
export function RecentlyVisited() {
  const [visits] = useState(() => readClubVisits().slice(0, RECENT_SLOTS));
  const clubs = useQuery(
    api.club.listClubsByIds,
    visits.length > 0 ? { clubIds: visits.map((visit) => visit.clubId) } : "skip",
  ) as ClubSummary[] | undefined;
  const slots = recentSlots(visits, visits.length > 0 ? clubs : []);
  return (
    <section aria-labelledby="recently-visited" className="surface space-y-2 p-4">
      <h2 id="recently-visited" className="text-lg font-semibold">
        Recently Visited
      </h2>
      <ul className="space-y-1">
        {slots.map((slot, index) => (
          <li key={slot.kind === "club" ? slot.club.id : `slot-${index}`} className="h-12">
            {slot.kind === "club" && <RecentClubRow club={slot.club} />}
            {slot.kind === "loading" && <div className="h-full animate-pulse rounded-xl bg-zinc-100 dark:bg-white/10" />}
          </li>
        ))}
      </ul>
    </section>
  );
}

function RecentClubRow({ club }: { club: ClubSummary }) {
  const navigate = useNavigate();
  const genres = (club.genres ?? []).slice(0, 3).join(" · ");
  return (
    <div
      role="link"
      tabIndex={0}
      data-testid="recent-club"
      onClick={() => navigate(club.gameSlug ? gameCommunity(club.gameSlug) : PATHS.COMMUNITY)}
      onKeyDown={(event) => event.key === "Enter" && navigate(club.gameSlug ? gameCommunity(club.gameSlug) : PATHS.COMMUNITY)}
      className="flex h-full cursor-pointer items-center gap-3 rounded-xl px-2 hover:bg-zinc-50 dark:hover:bg-white/5"
    >
      <PersonAvatar nickname={club.name} avatarUrl={club.clubAvatarUrl} className="size-9 rounded-lg text-xs" />
      <div className="min-w-0 flex-1">
        <p className="flex items-center gap-1 truncate text-sm font-medium">
          {club.name}
          {club.isOfficial && <BadgeCheck aria-label="Official" className="text-brand-500 size-4" />}
        </p>
        {genres && <p className="text-muted truncate text-xs">{genres}</p>}
      </div>
      {club.isJoined ? (
        <span className="text-muted text-xs">Joined</span>
      ) : (
        <button
          type="button"
          onClick={(event) => event.stopPropagation()}
          className="border-brand-600 text-brand-600 rounded-full border px-3 py-0.5 text-xs"
        >
          Join
        </button>
      )}
    </div>
  );
}
