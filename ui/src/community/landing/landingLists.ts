// Ordering rules of the community landing page.
import type { ClubVisit } from "../../core/stores/clubVisits";
import type { ClubCard, ClubSummary } from "../model/postTypes";

export type ClubOrder = "trending" | "members" | "active";

export const CLUB_ORDERS: readonly { order: ClubOrder; label: string }[] = [
  { order: "trending", label: "Trending" },
  { order: "members", label: "Most members" },
  { order: "active", label: "Most active" },
];

const SCORE: Record<ClubOrder, (club: ClubCard) => number> = {
  trending: (club) => club.hotScore,
  members: (club) => club.memberCount,
  active: (club) => club.engagementScore,
};

/** Highest first by the chosen score; the backend's order breaks ties. */
export function sortClubs(clubs: readonly ClubCard[], order: ClubOrder): ClubCard[] {
  const score = SCORE[order];
  return clubs.toSorted((a, b) => (score(b) || 0) - (score(a) || 0));
}

export const RECENT_SLOTS = 5;

export type RecentSlot = { kind: "club"; club: ClubSummary } | { kind: "loading" } | { kind: "empty" };

/**
 * Five slots in visit order: the club where the backend answered it, a placeholder while the list loads,
 * an empty slot otherwise.
 */
export function recentSlots(visits: readonly ClubVisit[], clubs: readonly ClubSummary[] | undefined): RecentSlot[] {
  const byId = new Map((clubs ?? []).map((club) => [club.id, club]));
  return Array.from({ length: RECENT_SLOTS }, (_, index): RecentSlot => {
    const visit = visits[index];
    if (!visit) return { kind: "empty" };
    if (clubs === undefined) return { kind: "loading" };
    const club = byId.get(visit.clubId);
    return club ? { kind: "club", club } : { kind: "empty" };
  });
}

/** Arrow keys move the highlight through the list, wrapping at both ends. */
export function moveHighlight(current: number, key: "ArrowDown" | "ArrowUp", count: number): number {
  if (count === 0) return -1;
  if (key === "ArrowDown") return current < 0 ? 0 : (current + 1) % count;
  return current <= 0 ? count - 1 : current - 1;
}
