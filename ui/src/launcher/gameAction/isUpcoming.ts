import type { ActionGame } from "./gameTypes";

/** Today's UTC date as year-month-day, the form release dates are compared in. */
export function todayUtc(now: number = Date.now()): string {
  return new Date(now).toISOString().slice(0, 10);
}

/** Whether a game is not out yet: by its release status, else by a release date after today. */
export function isUpcoming(game: Pick<ActionGame, "releaseStatus" | "releaseDate">, today: string = todayUtc()): boolean {
  if (game.releaseStatus === "upcoming") return true;
  if (game.releaseStatus === "released") return false;
  return game.releaseDate !== undefined && game.releaseDate !== null && game.releaseDate > today;
}
