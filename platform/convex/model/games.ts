// Game visibility, the store's derived facts (upcoming, on sale, platform support) and the
// summary shape every store list answers with.
import type { PaginationResult } from "convex/server";
import type { Doc, Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import type { Profile } from "../functions";

export type Game = Doc<"games">;

/** Today's UTC date as year-month-day, the form release dates are compared in. */
export function todayUtc(now: number): string {
  return new Date(now).toISOString().slice(0, 10);
}

export function isUpcoming(game: Pick<Game, "releaseStatus" | "releaseDate">, today: string): boolean {
  if (game.releaseStatus === "upcoming") return true;
  if (game.releaseStatus === "released") return false;
  return game.releaseDate !== undefined && game.releaseDate > today;
}

/** Whether a player may acquire the game now (early access lets an upcoming title be bought). */
export function isAvailableToAcquire(game: Game, today: string): boolean {
  return !isUpcoming(game, today) || game.earlyAccess;
}

export function isOnSale(game: Pick<Game, "price" | "originalPrice">): boolean {
  return game.originalPrice !== undefined && game.price < game.originalPrice;
}

export type PlatformName = "windows" | "macos" | "linux" | "android" | "ios";

export function supportsPlatform(game: Pick<Game, "platforms">, platform: string): boolean {
  const { platforms } = game;
  switch (platform) {
    case "windows":
      return platforms.windows;
    case "macos":
      return platforms.macos;
    case "linux":
      return platforms.linux === true;
    case "android":
      return platforms.android || Boolean(platforms.androidUrl);
    case "ios":
      return platforms.ios || Boolean(platforms.iosUrl);
    default:
      return false;
  }
}

export function canManageGame(viewer: Profile | null, game: Game): boolean {
  return viewer !== null && (viewer.role === "admin" || viewer._id === game.developerId);
}

/** Approved games are public; drafts and games in review only show to their developer and admins. */
export function isVisibleTo(game: Game, viewer: Profile | null): boolean {
  return game.status === "approved" || canManageGame(viewer, game);
}

export async function gameBySlug(ctx: QueryCtx, slug: string): Promise<Game | null> {
  return await ctx.db
    .query("games")
    .withIndex("by_slug", (q) => q.eq("slug", slug))
    .first();
}

export async function approvedGames(ctx: QueryCtx): Promise<Game[]> {
  return await ctx.db
    .query("games")
    .withIndex("by_status", (q) => q.eq("status", "approved"))
    .collect();
}

export type GameSummary = ReturnType<typeof gameSummary>;

/** The fields store cards, library rows and the game action read. */
export function gameSummary(game: Game) {
  return {
    _id: game._id,
    _creationTime: game._creationTime,
    slug: game.slug,
    title: game.title,
    thumbnailUrl: game.thumbnailUrl,
    bannerImageUrl: game.bannerImageUrl,
    logoUrl: game.logoUrl,
    shortDescription: game.shortDescription,
    genres: game.genres,
    tags: game.tags,
    platforms: game.platforms,
    price: game.price,
    originalPrice: game.originalPrice,
    talvoPrice: game.talvoPrice,
    releaseStatus: game.releaseStatus,
    releaseDate: game.releaseDate,
    earlyAccess: game.earlyAccess,
    contentRating: game.contentRating,
    developer: game.developer,
    publisher: game.publisher,
  };
}

/** A page of games as the store lists show them. */
export function summaryPage(result: PaginationResult<Game>) {
  return { ...result, page: result.page.map(gameSummary) };
}

/** Loads games by id, keeping the order and dropping the ones that are gone. */
export async function gamesByIds(ctx: QueryCtx, ids: Id<"games">[]): Promise<Game[]> {
  const games = await Promise.all(ids.map((id) => ctx.db.get("games", id)));
  return games.filter((game): game is Game => game !== null);
}

/** Newest release first; undated games after dated ones, then newest listing first. */
export function byNewestRelease(a: Game, b: Game): number {
  const dateA = a.releaseDate ?? "";
  const dateB = b.releaseDate ?? "";
  if (dateA !== dateB) return dateA < dateB ? 1 : -1;
  return b._creationTime - a._creationTime;
}

/** Soonest release first; titles without a date come last. */
export function bySoonestRelease(a: Game, b: Game): number {
  const dateA = a.releaseDate ?? "~";
  const dateB = b.releaseDate ?? "~";
  return dateA === dateB ? byTitle(a, b) : dateA < dateB ? -1 : 1;
}

/** Released games first, newest first; then upcoming ones, soonest first. */
export function newReleaseOrder(today: string): (a: Game, b: Game) => number {
  return (a, b) => {
    const upcomingA = isUpcoming(a, today);
    const upcomingB = isUpcoming(b, today);
    if (upcomingA !== upcomingB) return upcomingA ? 1 : -1;
    return upcomingA ? bySoonestRelease(a, b) : byNewestRelease(a, b);
  };
}

export function byTitle(a: Game, b: Game): number {
  return a.title.localeCompare(b.title, "en", { sensitivity: "base" });
}
