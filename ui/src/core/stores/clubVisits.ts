// The clubs visited last on this device, newest first (at most 10).

export const CLUB_VISITS_KEY = "oru_recent_club_visits";
const MAX_VISITS = 10;

export interface ClubVisit {
  clubId: string;
  visitedAt: number;
}

const isVisit = (entry: unknown): entry is ClubVisit =>
  typeof entry === "object" &&
  entry !== null &&
  typeof (entry as ClubVisit).clubId === "string" &&
  typeof (entry as ClubVisit).visitedAt === "number";

export function readClubVisits(storage: Storage = window.localStorage): ClubVisit[] {
  try {
    const parsed: unknown = JSON.parse(storage.getItem(CLUB_VISITS_KEY) ?? "[]");
    return Array.isArray(parsed) ? parsed.filter(isVisit) : [];
  } catch {
    return [];
  }
}

export function recordClubVisit(clubId: string, storage: Storage = window.localStorage, now = Date.now()): void {
  const visits = [{ clubId, visitedAt: now }, ...readClubVisits(storage).filter((visit) => visit.clubId !== clubId)];
  try {
    storage.setItem(CLUB_VISITS_KEY, JSON.stringify(visits.slice(0, MAX_VISITS)));
  } catch {
    // A full or blocked storage only loses the history.
  }
}
