// The store's browse: which index table and index answer a request, the filter that runs along
// the index range, and the search, which reads the search index and ranks its matches.
import type { PaginationOptions, PaginationResult } from "convex/server";
import type { Doc, Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import { gameSummary, type GameSummary } from "./games";
import { paginateList } from "./pagination";
import { prefixEnd, searchWords } from "./searchWords";
import { genreFieldKey } from "./sortKeys";
import { LISTING_PLATFORMS, PLATFORM_GROUPS, type ListingRow } from "./storeListings";

export type BrowseSort = "new" | "upcoming" | "alphabetical" | "price_desc" | "price_asc";

export interface BrowseFilters {
  freeOnly?: boolean;
  maxPrice?: number;
  minPrice?: number;
  onSale?: boolean;
  genres?: string[];
  platforms?: string[];
  releasedOnly?: boolean;
}

type Listing = Pick<
  ListingRow,
  "gameId" | "upcoming" | "price" | "onSale" | "genreSet" | "windows" | "macos" | "linux" | "android" | "ios"
>;

/** The platform flags a filter asks for; unknown names match no game. */
function knownPlatforms(platforms: string[]): (typeof LISTING_PLATFORMS)[number][] {
  return LISTING_PLATFORMS.filter((platform) => platforms.includes(platform));
}

/** Whether a listing passes the filters (the search applies them to its matches this way). */
export function listingMatches(row: Listing, filters: BrowseFilters): boolean {
  const platforms = filters.platforms ?? [];
  return (
    (!filters.freeOnly || row.price === 0) &&
    (filters.maxPrice === undefined || row.price <= filters.maxPrice) &&
    (filters.minPrice === undefined || row.price >= filters.minPrice) &&
    (!filters.onSale || row.onSale) &&
    (filters.genres ?? []).every((genre) => row.genreSet[genreFieldKey(genre)] === true) &&
    (platforms.length === 0 || knownPlatforms(platforms).some((platform) => row[platform])) &&
    (!filters.releasedOnly || !row.upcoming)
  );
}

// The filter builder and expressions of a query over any of the three listing tables.
type Expr = { __expr: boolean };
interface ListingFilterBuilder {
  field(path: string): Expr;
  eq(a: Expr, b: unknown): Expr;
  lte(a: Expr, b: unknown): Expr;
  gte(a: Expr, b: unknown): Expr;
  and(...exprs: Expr[]): Expr;
  or(...exprs: Expr[]): Expr;
}
interface ListingQuery {
  filter(predicate: (q: ListingFilterBuilder) => Expr): ListingQuery;
  paginate(options: PaginationOptions): Promise<PaginationResult<Listing>>;
}
interface IndexRange {
  eq(field: string, value: unknown): IndexRange;
}
interface ListingTable {
  withIndex(name: string, range?: (q: IndexRange) => IndexRange): ListingQuery;
}

const INDEX_OF_SORT: Record<BrowseSort, string> = {
  new: "by_new",
  upcoming: "by_new",
  alphabetical: "by_title",
  price_asc: "by_price_asc",
  price_desc: "by_price_desc",
};

/**
 * One page of the catalogue in `sort` order through the filters. A genre filter reads the rows of
 * its first genre, a platform (or a platform group) the rows of that platform, anything else all
 * listing rows; "free only" reads their free games' indexes. The other conditions run as a filter
 * along that index range.
 */
export async function browsePage(
  ctx: QueryCtx,
  sort: BrowseSort,
  filters: BrowseFilters,
  paginationOpts: PaginationOptions,
): Promise<PaginationResult<GameSummary>> {
  const genres = filters.genres ?? [];
  const platforms = filters.platforms ?? [];
  const known = knownPlatforms(platforms);
  if (platforms.length > 0 && known.length === 0) return { page: [], isDone: true, continueCursor: "end" };

  let table: ListingTable;
  const prefix: [field: string, value: unknown][] = [];
  let remainingGenres = genres;
  let platformsInRange = false;
  const platformGroup = Object.entries(PLATFORM_GROUPS).find(
    ([, members]) => members.length === known.length && members.every((platform) => known.includes(platform)),
  )?.[0];
  if (genres.length > 0) {
    table = ctx.db.query("gameGenreListings") as unknown as ListingTable;
    prefix.push(["genre", genres[0]]);
    remainingGenres = genres.slice(1);
  } else if (known.length === 1 || platformGroup !== undefined) {
    table = ctx.db.query("gamePlatformListings") as unknown as ListingTable;
    prefix.push(["platform", platformGroup ?? known[0]]);
    platformsInRange = true;
  } else {
    table = ctx.db.query("gameListings") as unknown as ListingTable;
  }
  // Free games have their own indexes; among them the price sorts are title order.
  let index = INDEX_OF_SORT[sort];
  if (filters.freeOnly) {
    index = sort === "new" || sort === "upcoming" ? "by_price_and_new" : "by_price_and_title";
    prefix.push(["price", 0]);
  }

  // The release indexes go on with the upcoming flag: "coming soon" and "released only" are ranges.
  const upcomingInRange = sort === "upcoming" ? true : sort === "new" && filters.releasedOnly ? false : null;
  let query = table.withIndex(index, (q) => {
    let ranged = q;
    for (const [field, value] of prefix) ranged = ranged.eq(field, value);
    return upcomingInRange === null ? ranged : ranged.eq("upcoming", upcomingInRange);
  });

  const conditions: ((q: ListingFilterBuilder) => Expr)[] = [];
  if (filters.maxPrice !== undefined) conditions.push((q) => q.lte(q.field("price"), filters.maxPrice));
  if (filters.minPrice !== undefined) conditions.push((q) => q.gte(q.field("price"), filters.minPrice));
  if (filters.onSale) conditions.push((q) => q.eq(q.field("onSale"), true));
  if (filters.releasedOnly && upcomingInRange !== false) conditions.push((q) => q.eq(q.field("upcoming"), false));
  for (const genre of remainingGenres) {
    conditions.push((q) => q.eq(q.field(`genreSet.${genreFieldKey(genre)}`), true));
  }
  if (known.length > 0 && !platformsInRange) {
    conditions.push((q) => q.or(...known.map((platform) => q.eq(q.field(platform), true))));
  }
  if (conditions.length > 0) query = query.filter((q) => q.and(...conditions.map((condition) => condition(q))));

  const result = await query.paginate(paginationOpts);
  return { ...result, page: await summariesOf(ctx, result.page) };
}

/** How well a listing matches a search: 0 for no match, higher for better matches. */
function searchScore(row: Pick<ListingRow, "title" | "otherText">, needle: string): number {
  const title = row.title.toLowerCase();
  if (title.startsWith(needle)) return 3;
  if (title.includes(needle)) return 2;
  return row.otherText.toLowerCase().includes(needle) ? 1 : 0;
}

// A search ranks at most this many matching games.
const MAX_SEARCH_MATCHES = 1024;

/** Games with a word that starts with a word of the search, by the search index (word, then title). */
async function searchMatches(ctx: QueryCtx, search: string): Promise<Set<Id<"games">>> {
  const gameIds = new Set<Id<"games">>();
  for (const term of new Set(searchWords(search))) {
    const rows = await ctx.db
      .query("gameSearchWords")
      .withIndex("by_word", (q) => q.gte("word", term).lt("word", prefixEnd(term)))
      .take(MAX_SEARCH_MATCHES);
    for (const row of rows) {
      if (gameIds.size === MAX_SEARCH_MATCHES) return gameIds;
      gameIds.add(row.gameId);
    }
  }
  return gameIds;
}

/**
 * A page of search results: the search index's matches (a word of the search starting a word of
 * the title, developer, publisher, tags or genres) that contain the search text, best match first
 * (title start, title, elsewhere), then by title.
 */
export async function searchPage(
  ctx: QueryCtx,
  search: string,
  filters: BrowseFilters,
  paginationOpts: PaginationOptions,
): Promise<PaginationResult<GameSummary>> {
  const needle = search.trim().toLowerCase();
  const ranked = [];
  for (const gameId of await searchMatches(ctx, search)) {
    const row = await ctx.db
      .query("gameListings")
      .withIndex("by_game", (q) => q.eq("gameId", gameId))
      .unique();
    if (row === null || !listingMatches(row, filters)) continue;
    const score = searchScore(row, needle);
    if (score > 0) ranked.push({ row, score });
  }
  ranked.sort((a, b) => b.score - a.score || (a.row.titleKey < b.row.titleKey ? -1 : a.row.titleKey > b.row.titleKey ? 1 : 0));
  const result = paginateList(
    ranked.map(({ row }) => row),
    paginationOpts,
  );
  return { ...result, page: await summariesOf(ctx, result.page) };
}

/** The games of listing rows, in order, as store cards show them. */
export async function summariesOf(ctx: QueryCtx, rows: Pick<ListingRow, "gameId">[]): Promise<GameSummary[]> {
  const summaries: GameSummary[] = [];
  for (const row of rows) {
    const game: Doc<"games"> | null = await ctx.db.get("games", row.gameId);
    if (game !== null && game.status === "approved") summaries.push(gameSummary(game));
  }
  return summaries;
}
