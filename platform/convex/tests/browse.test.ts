// games.browse reads index tables and the search index; its answers on the demo catalogue must be
// those of the plain model below, which filters and orders every approved game in memory.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import { GAMES } from "../../seed/catalogue.ts";
import { seedIfEmpty } from "../../seed/index.ts";
import { titleSortKey } from "../model/sortKeys.ts";
import { startTestPlatform, type TestPlatform } from "./backend.harness.ts";

const query = (name: string) => makeFunctionReference<"query">(name);

interface Game {
  _id: string;
  _creationTime: number;
  slug: string;
  title: string;
  developer: string;
  publisher: string;
  genres: string[];
  tags: string[];
  price: number;
  originalPrice?: number;
  releaseStatus: "released" | "upcoming";
  releaseDate?: string;
  platforms: { windows: boolean; macos: boolean; linux?: boolean; android: boolean; ios: boolean; androidUrl?: string; iosUrl?: string };
}

interface BrowseArgs {
  search?: string;
  sort?: "new" | "upcoming" | "alphabetical" | "price_desc" | "price_asc";
  freeOnly?: boolean;
  maxPrice?: number;
  minPrice?: number;
  onSale?: boolean;
  genres?: string[];
  platforms?: string[];
  releasedOnly?: boolean;
}

// ---- the model: every game filtered and ordered in memory -------------------------------------

const byTitle = (a: Game, b: Game) => a.title.localeCompare(b.title, "en", { sensitivity: "base" });
const upcoming = (game: Game) => game.releaseStatus === "upcoming";
function byNewestRelease(a: Game, b: Game) {
  const [dateA, dateB] = [a.releaseDate ?? "", b.releaseDate ?? ""];
  return dateA !== dateB ? (dateA < dateB ? 1 : -1) : b._creationTime - a._creationTime;
}
function bySoonestRelease(a: Game, b: Game) {
  const [dateA, dateB] = [a.releaseDate ?? "~", b.releaseDate ?? "~"];
  return dateA === dateB ? byTitle(a, b) : dateA < dateB ? -1 : 1;
}
function supports(game: Game, platform: string) {
  const { platforms } = game;
  if (platform === "android") return platforms.android || Boolean(platforms.androidUrl);
  if (platform === "ios") return platforms.ios || Boolean(platforms.iosUrl);
  if (platform === "linux") return platforms.linux === true;
  return platform === "windows" ? platforms.windows : platform === "macos" ? platforms.macos : false;
}
const words = (text: string) => text.toLowerCase().match(/[\p{L}\p{N}]+/gu) ?? [];
/**
 * The search index finds a game when a word of the search starts a word of its title, studios,
 * tags or genres; a search text found only inside a word ("iron" in "Gridiron") finds nothing.
 */
function indexed(game: Game, needle: string) {
  const text = words([game.title, game.developer, game.publisher, ...game.tags, ...game.genres].join("\n"));
  return words(needle).some((term) => text.some((word) => word.startsWith(term)));
}
function score(game: Game, needle: string) {
  const title = game.title.toLowerCase();
  if (title.startsWith(needle)) return 3;
  if (title.includes(needle)) return 2;
  return [game.developer, game.publisher, ...game.tags, ...game.genres].join("\n").toLowerCase().includes(needle) ? 1 : 0;
}
const ORDERS = {
  new: (a: Game, b: Game) => (upcoming(a) !== upcoming(b) ? (upcoming(a) ? 1 : -1) : upcoming(a) ? bySoonestRelease(a, b) : byNewestRelease(a, b)),
  upcoming: bySoonestRelease,
  alphabetical: byTitle,
  price_desc: (a: Game, b: Game) => b.price - a.price || byTitle(a, b),
  price_asc: (a: Game, b: Game) => a.price - b.price || byTitle(a, b),
};

/** `games` in listing order (oldest listing first). */
function modelBrowse(games: Game[], args: BrowseArgs): string[] {
  const sort = args.sort ?? "new";
  const needle = args.search?.trim().toLowerCase() ?? "";
  const upcomingOnly = needle === "" && sort === "upcoming";
  const matches = games.filter(
    (game) =>
      (!args.freeOnly || game.price === 0) &&
      (args.maxPrice === undefined || game.price <= args.maxPrice) &&
      (args.minPrice === undefined || game.price >= args.minPrice) &&
      (!args.onSale || (game.originalPrice !== undefined && game.price < game.originalPrice)) &&
      (args.genres ?? []).every((genre) => game.genres.includes(genre)) &&
      (!args.platforms?.length || args.platforms.some((platform) => supports(game, platform))) &&
      (!args.releasedOnly || !upcoming(game)) &&
      (!upcomingOnly || upcoming(game)),
  );
  const ordered =
    needle !== ""
      ? matches
          .map((game) => ({ game, score: score(game, needle) }))
          .filter((entry) => entry.score > 0 && indexed(entry.game, needle))
          .sort((a, b) => b.score - a.score || byTitle(a.game, b.game))
          .map((entry) => entry.game)
      : [...matches].sort(ORDERS[sort]);
  return ordered.map((game) => game.slug);
}

// ---- the cases ------------------------------------------------------------------------------------

const SORTS = ["new", "upcoming", "alphabetical", "price_desc", "price_asc"] as const;
const FILTERS: BrowseArgs[] = [
  {},
  { freeOnly: true },
  { maxPrice: 1000 },
  { maxPrice: 2000 },
  { minPrice: 5000 },
  { onSale: true },
  { releasedOnly: true },
  { platforms: ["windows"] },
  { platforms: ["linux"] },
  { platforms: ["windows", "macos"] },
  { platforms: ["android", "ios"] },
  { platforms: ["playstation"] },
  { genres: ["Casual", "Indie"] },
  { genres: ["Strategy"], platforms: ["android"] },
  { genres: ["No Such Genre"] },
  { freeOnly: true, releasedOnly: true, platforms: ["windows", "macos"] },
  { onSale: true, genres: ["Action"], maxPrice: 3000 },
];
const GENRES = [...new Set(GAMES.flatMap((game) => game.genres))];
// Words that start words of titles, studios and genres, in the forms people type them.
const SEARCHES = [
  ...new Set(GAMES.flatMap((game) => [game.title.split(" ")[0], game.developer.split(" ")[0].slice(0, 4)])),
  "space",
  "RPG",
  " puzzle ",
  "co-op",
  "the",
  "zzz",
];

describe("games.browse against the in-memory model", () => {
  let platform: TestPlatform;
  let games: Game[];

  before(async () => {
    platform = await startTestPlatform();
    await seedIfEmpty({ backend: platform.backend, content: { put: async () => {} }, log: () => {} });
    games = await Promise.all(
      GAMES.map(async ({ slug }) => (await platform.backend.runQuery("games:getGameDetail", { slug })) as Game),
    );
    games.sort((a, b) => a._creationTime - b._creationTime);
  });
  after(async () => await platform?.close());

  /** Every page of a browse, `pageSize` at a time, following the cursors. */
  async function browseAll(args: BrowseArgs, pageSize: number): Promise<string[]> {
    const slugs: string[] = [];
    let cursor: string | null = null;
    for (let pages = 0; pages < 100; pages++) {
      const result = (await platform.anonymous().query(query("games:browse"), { ...args, paginationOpts: { numItems: pageSize, cursor } })) as {
        page: { slug: string }[];
        isDone: boolean;
        continueCursor: string;
      };
      slugs.push(...result.page.map((game) => game.slug));
      if (result.isDone) return slugs;
      cursor = result.continueCursor;
    }
    throw new Error("browse did not finish");
  }

  test("every sort with every filter, and the genres one by one", async () => {
    const cases: BrowseArgs[] = [
      ...SORTS.flatMap((sort) => FILTERS.map((filter) => ({ sort, ...filter }))),
      ...GENRES.map((genre) => ({ sort: "alphabetical" as const, genres: [genre] })),
      { ...FILTERS[1] }, // no sort: new
    ];
    for (const args of cases) assert.deepEqual(await browseAll(args, 24), modelBrowse(games, args), JSON.stringify(args));
  });

  test("searches, with and without filters", async () => {
    const cases: BrowseArgs[] = SEARCHES.flatMap((search) => [
      { search },
      { search, sort: "price_asc" as const, freeOnly: true },
      { search, platforms: ["windows"] },
    ]);
    for (const args of cases) assert.deepEqual(await browseAll(args, 24), modelBrowse(games, args), JSON.stringify(args));
  });

  test("small pages follow one another without gaps or repeats", async () => {
    for (const args of [{ sort: "new" }, { sort: "price_desc", platforms: ["windows"] }, { sort: "alphabetical", genres: ["Casual"] }, { search: "st" }] as BrowseArgs[]) {
      assert.deepEqual(await browseAll(args, 4), modelBrowse(games, args), JSON.stringify(args));
    }
  });

  test("the new-release row is the model's released games, newest first", async () => {
    const released = (await platform.anonymous().query(query("games:listApproved"), { paginationOpts: { numItems: 100, cursor: null } })) as {
      page: { slug: string }[];
    };
    assert.deepEqual(
      released.page.map((game) => game.slug),
      games.filter((game) => !upcoming(game)).sort(byNewestRelease).map((game) => game.slug),
    );
  });

  test("the title key orders titles as English collation does", () => {
    const alphabet = " -_.,:;!?'\"()&#+/0123456789AaBbEeÉéIiOoÖöSsZzÆæß";
    let seed = 7;
    const random = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31;
    const titles = Array.from({ length: 2000 }, () =>
      Array.from({ length: 1 + Math.floor(random() * 8) }, () => alphabet[Math.floor(random() * alphabet.length)]).join(""),
    );
    for (let i = 0; i + 1 < titles.length; i += 2) {
      const [a, b] = [titles[i], titles[i + 1]];
      const collated = Math.sign(a.localeCompare(b, "en", { sensitivity: "base" }));
      const [keyA, keyB] = [titleSortKey(a), titleSortKey(b)];
      assert.equal(keyA < keyB ? -1 : keyA > keyB ? 1 : 0, collated, `${JSON.stringify(a)} vs ${JSON.stringify(b)}`);
    }
  });
});
