// The store's index tables: a listing row per approved game, a row per genre and per platform of
// it, and the mobile chart. Every write to a game calls `syncGameListing` so the rows follow it;
// the store's lists then read index ranges instead of the whole catalogue.
import type { Doc, Id } from "../_generated/dataModel";
import type { MutationCtx } from "../_generated/server";
import { isUpcoming, supportsPlatform, type Game, type PlatformName } from "./games";
import { searchWords } from "./searchWords";
import {
  ascendingNumber,
  ascendingText,
  descendingNumber,
  descendingText,
  genreFieldKey,
  titleSortKey,
} from "./sortKeys";

export const LISTING_PLATFORMS: PlatformName[] = ["windows", "macos", "linux", "android", "ios"];

/** Platform choices the store makes together (the home page's free row, the mobile shortcut). */
export const PLATFORM_GROUPS: Record<string, PlatformName[]> = {
  "windows+macos": ["windows", "macos"],
  "android+ios": ["android", "ios"],
};

/** Newest release first, undated after dated, then newest listing first. */
function newestReleaseKey(game: Game): string {
  return descendingText(game.releaseDate ?? "") + descendingNumber(game._creationTime) + game._id;
}

/** Title order; equal titles keep the order they were listed in. */
function titleTieKey(game: Game): string {
  return titleSortKey(game.title) + ascendingNumber(game._creationTime) + game._id;
}

/** Soonest release first, undated last, then by title. */
function soonestReleaseKey(game: Game): string {
  return ascendingText(game.releaseDate ?? "~") + titleTieKey(game);
}

export function listingKeys(game: Game) {
  const upcoming = isUpcoming(game);
  const genreSet: Record<string, boolean> = {};
  for (const genre of game.genres) genreSet[genreFieldKey(genre)] = true;
  return {
    gameId: game._id,
    upcoming,
    price: game.price,
    onSale: game.originalPrice !== undefined && game.price < game.originalPrice,
    windows: supportsPlatform(game, "windows"),
    macos: supportsPlatform(game, "macos"),
    linux: supportsPlatform(game, "linux"),
    android: supportsPlatform(game, "android"),
    ios: supportsPlatform(game, "ios"),
    genreSet,
    newKey: upcoming ? `1${soonestReleaseKey(game)}` : `0${newestReleaseKey(game)}`,
    titleKey: titleTieKey(game),
    priceAscKey: ascendingNumber(game.price) + titleTieKey(game),
    priceDescKey: descendingNumber(game.price) + titleTieKey(game),
  };
}

export type ListingRow = Doc<"gameListings">;

/** The tables that hold a game's store index rows. */
export const LISTING_TABLES = ["gameListings", "gameSearchWords", "gameGenreListings", "gamePlatformListings", "mobileChart"] as const;

function mobileRankKey(owners: number, game: Game): string {
  return descendingNumber(owners) + newestReleaseKey(game);
}

const isMobile = (game: Game) => supportsPlatform(game, "android") || supportsPlatform(game, "ios");

async function removeRows(
  ctx: MutationCtx,
  table: (typeof LISTING_TABLES)[number],
  gameId: Id<"games">,
) {
  const rows = await ctx.db
    .query(table)
    .withIndex("by_game", (q) => q.eq("gameId", gameId))
    .collect();
  for (const row of rows) await ctx.db.delete(table, row._id);
}

/** The store's index rows of one approved game whose mobile chart count is `owners`, by table. */
export function listingRowsOf(game: Game, owners: number) {
  const keys = listingKeys(game);
  const otherText = [game.developer, game.publisher, ...game.tags, ...game.genres].join("\n");
  const platforms: string[] = LISTING_PLATFORMS.filter((platform) => keys[platform]);
  for (const [group, members] of Object.entries(PLATFORM_GROUPS)) {
    if (members.some((platform) => keys[platform])) platforms.push(group);
  }
  return {
    gameListings: { ...keys, title: game.title, otherText },
    gameSearchWords: [...new Set(searchWords(`${game.title}\n${otherText}`))].map((word) => ({
      gameId: game._id,
      word,
      titleKey: keys.titleKey,
    })),
    gameGenreListings: [...new Set(game.genres)].map((genre) => ({ ...keys, genre })),
    gamePlatformListings: platforms.map((platform) => ({ ...keys, platform })),
    mobileChart: isMobile(game) ? { gameId: game._id, owners, rankKey: mobileRankKey(owners, game) } : null,
  };
}

/** Brings the store's index rows of one game in line with the game (none unless approved). */
export async function syncGameListing(ctx: MutationCtx, gameId: Id<"games">): Promise<void> {
  for (const table of LISTING_TABLES) await removeRows(ctx, table, gameId);
  const game = await ctx.db.get("games", gameId);
  if (game === null || game.status !== "approved") return;

  const owners = isMobile(game)
    ? (
        await ctx.db
          .query("purchases")
          .withIndex("by_game", (q) => q.eq("gameId", gameId))
          .collect()
      ).length
    : 0;
  const rows = listingRowsOf(game, owners);
  await ctx.db.insert("gameListings", rows.gameListings);
  for (const row of rows.gameSearchWords) await ctx.db.insert("gameSearchWords", row);
  for (const row of rows.gameGenreListings) await ctx.db.insert("gameGenreListings", row);
  for (const row of rows.gamePlatformListings) await ctx.db.insert("gamePlatformListings", row);
  if (rows.mobileChart !== null) await ctx.db.insert("mobileChart", rows.mobileChart);
}

/** Counts one more acquisition of a game for the mobile chart. */
export async function countAcquisition(ctx: MutationCtx, gameId: Id<"games">): Promise<void> {
  const row = await ctx.db
    .query("mobileChart")
    .withIndex("by_game", (q) => q.eq("gameId", gameId))
    .unique();
  const game = await ctx.db.get("games", gameId);
  if (row === null || game === null) return;
  const owners = row.owners + 1;
  await ctx.db.patch("mobileChart", row._id, { owners, rankKey: mobileRankKey(owners, game) });
}
