// Game visibility, the store's derived facts (upcoming, platform support) and the
// summary shape every store list answers with.
import type { Doc, Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import type { Profile } from "../functions";

export type Game = Doc<"games">;

/** A game is upcoming by its release status (set by its developer); the date only orders it. */
export function isUpcoming(game: Pick<Game, "releaseStatus">): boolean {
  return game.releaseStatus === "upcoming";
}

/** Whether a player may acquire the game now (early access lets an upcoming title be bought). */
export function isAvailableToAcquire(game: Game): boolean {
  return !isUpcoming(game) || game.earlyAccess;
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

/** The game's platforms with Linux always a flag, so a card can show its badge beside the others. */
export function platformFlags(game: Pick<Game, "platforms">) {
  return { ...game.platforms, linux: game.platforms.linux === true };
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
    platforms: platformFlags(game),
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

export function byTitle(a: Game, b: Game): number {
  return a.title.localeCompare(b.title, "en", { sensitivity: "base" });
}
