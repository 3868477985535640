// The store's reads: browsing with filters, new releases, curated rows, wishlists, charts, token price.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";
import { game, seedFixture, STUDIO_USER, studioUploadKey } from "./catalogue.fixture.ts";

const query = (name: string) => makeFunctionReference<"query">(name);
const mutation = (name: string) => makeFunctionReference<"mutation">(name);
type Summary = { slug: string; count?: number };

describe("store", () => {
  let platform: TestPlatform;
  let games: Record<string, string>;

  before(async () => {
    platform = await startTestPlatform();
    games = await seedFixture(platform.backend);
  });
  after(async () => await platform?.close());

  const browse = async (args: object, numItems = 24, cursor: string | null = null) =>
    await platform.anonymous().query(query("games:browse"), { paginationOpts: { numItems, cursor }, ...args });
  const slugs = async (args: object) => (await browse(args)).page.map((game: Summary) => game.slug);

  test("browse filters, searches and sorts", async () => {
    const cases: [args: object, expected: string[]][] = [
      [{ sort: "new" }, ["free-linux", "mobile-puzzle", "paid-epic", "early-paid", "upcoming-free"]],
      [{ sort: "upcoming" }, ["early-paid", "upcoming-free"]],
      [{ sort: "price_asc", freeOnly: true }, ["free-linux", "upcoming-free"]],
      [{ sort: "price_desc", maxPrice: 2000 }, ["early-paid", "mobile-puzzle", "free-linux", "upcoming-free"]],
      [{ sort: "alphabetical", minPrice: 2000 }, ["paid-epic"]],
      [{ sort: "new", onSale: true }, ["paid-epic"]],
      [{ sort: "alphabetical", genres: ["RPG"] }, ["early-paid", "paid-epic"]],
      [{ sort: "alphabetical", genres: ["RPG", "Fantasy"] }, ["paid-epic"]],
      [{ sort: "alphabetical", platforms: ["ios", "linux"] }, ["free-linux", "mobile-puzzle"]],
      [{ sort: "new", releasedOnly: true, freeOnly: true, platforms: ["windows", "macos"] }, []],
      [{ search: "puzzle" }, ["mobile-puzzle", "upcoming-free"]],
      [{ search: "EPIC", sort: "price_asc" }, ["paid-epic"]],
    ];
    for (const [args, expected] of cases) assert.deepEqual(await slugs(args), expected, JSON.stringify(args));
  });

  test("browse pages follow one another to the end", async () => {
    const first = await browse({ sort: "alphabetical" }, 2);
    const second = await browse({ sort: "alphabetical" }, 2, first.continueCursor);
    const third = await browse({ sort: "alphabetical" }, 2, second.continueCursor);
    assert.deepEqual(
      [first, second, third].map((page) => [page.page.map((game: Summary) => game.slug), page.isDone]),
      [
        [["early-paid", "free-linux"], false],
        [["mobile-puzzle", "paid-epic"], false],
        [["upcoming-free"], true],
      ],
    );
  });

  test("new releases leave out upcoming games; curated rows keep their order", async () => {
    const released = await platform.anonymous().query(query("games:listApproved"), { paginationOpts: { numItems: 20, cursor: null } });
    assert.deepEqual(released.page.map((game: Summary) => game.slug), ["free-linux", "mobile-puzzle", "paid-epic"]);
    const featured = await platform.anonymous().query(query("featuredGames:listFeatured"), {});
    assert.deepEqual(featured.map((entry: { game: Summary }) => entry.game.slug), ["paid-epic", "free-linux"]);
    assert.ok(featured.every((entry: { featuredId?: string }) => entry.featuredId));
    const promoted = await platform.anonymous().query(query("promotedGames:listPromoted"), {});
    assert.deepEqual(promoted.map((entry: { game: Summary }) => entry.game.slug), ["early-paid"]);
  });

  test("wishlists toggle, and getting a game takes it off the wishlist", async () => {
    const fan = await platform.signIn("fan");
    const ids = () => fan.query(query("wishlists:listMyWishlistIds"), {});
    await fan.mutation(mutation("wishlists:toggleWishlist"), { gameId: games["free-linux"] });
    await fan.mutation(mutation("wishlists:toggleWishlist"), { gameId: games["paid-epic"] });
    assert.deepEqual(new Set(await ids()), new Set([games["free-linux"], games["paid-epic"]]));
    const detail = await fan.query(query("games:getGameDetail"), { slug: "paid-epic" });
    assert.equal(detail.wishlisted, true);
    assert.equal(detail.purchased, false);

    await fan.mutation(mutation("wishlists:toggleWishlist"), { gameId: games["paid-epic"] });
    await fan.mutation(mutation("purchases:purchaseGame"), { gameId: games["free-linux"] });
    assert.deepEqual(await ids(), []);
    assert.match(
      await rejection(fan.mutation(mutation("wishlists:toggleWishlist"), { gameId: games["free-linux"] })),
      /already in your library/,
    );
    assert.equal((await fan.query(query("games:getGameDetail"), { slug: "free-linux" })).purchased, true);
  });

  test("game detail and token price", async () => {
    const detail = await platform.anonymous().query(query("games:getGameDetail"), { slug: "free-linux" });
    assert.equal(detail.achievements[0].name, "First Run");
    assert.equal(detail.wishlisted, false);
    assert.equal(await platform.anonymous().query(query("games:getGameDetail"), { slug: "no-such-game" }), null);
    assert.equal((await platform.anonymous().query(query("achievements:listBySlug"), { slug: "free-linux" })).length, 1);
    assert.equal(await platform.anonymous().query(query("achievements:listBySlug"), { slug: "no-such-game" }), null);

    const forPurchase = await platform.anonymous().query(query("games:getGame"), { gameId: games["paid-epic"] });
    assert.deepEqual([forPurchase.price, forPurchase.originalPrice, forPurchase.talvoPrice], [2999, 3999, 500]);
    assert.equal(forPurchase.builds, undefined, "builds are for the developer only");

    await platform.backend.runMutation("tokens:setPrice", { symbol: "TALVO", tokenAddress: "0x" + "1".repeat(40) });
    const price = await platform.anonymous().query(query("tokens:getPriceBySymbol"), { symbol: "TALVO" });
    assert.equal(price.usdPrice, 0.05);
    assert.equal(price.usdPriceFormatted, "$0.0500");
    assert.equal(price.tokenAddress, "0x" + "1".repeat(40));
    assert.equal(await platform.anonymous().query(query("tokens:getPriceBySymbol"), { symbol: "NOPE" }), null);
  });
});

describe("store charts", () => {
  const DAY_MS = 24 * 60 * 60 * 1000;
  let platform: TestPlatform;
  let games: Record<string, string>;

  before(async () => {
    platform = await startTestPlatform();
    games = await seedFixture(platform.backend, [
      game("free-mobile", { title: "Free Mobile", platforms: { windows: false, macos: false, android: true, ios: true } }),
    ]);
  });
  after(async () => await platform?.close());

  /** Runs `work` with the backend's clock `days` back (the backend runs in this process). */
  async function daysAgo<T>(days: number, work: () => Promise<T>): Promise<T> {
    const realNow = Date.now;
    Date.now = () => realNow() - days * DAY_MS;
    try {
      return await work();
    } finally {
      Date.now = realNow;
    }
  }
  const chart = async (name: string) =>
    (await platform.anonymous().query(query(`topGames:${name}`), { paginationOpts: { numItems: 10, cursor: null } })).page.map(
      (game: Summary) => [game.slug, game.count],
    );
  const get = (client: Awaited<ReturnType<TestPlatform["signIn"]>>, slug: string) =>
    client.mutation(mutation("purchases:purchaseGame"), { gameId: games[slug] });
  const wish = (client: Awaited<ReturnType<TestPlatform["signIn"]>>, slug: string) =>
    client.mutation(mutation("wishlists:toggleWishlist"), { gameId: games[slug] });

  test("the 30-day charts count what happened in the window", async () => {
    const [early, recent, fickle] = await Promise.all(["early", "recent", "fickle"].map((id) => platform.signIn(id)));
    await daysAgo(31, async () => {
      await get(early, "free-linux");
      await wish(early, "mobile-puzzle");
    });
    await daysAgo(29, async () => {
      await get(recent, "free-linux");
      await get(recent, "free-mobile");
      await wish(recent, "mobile-puzzle");
    });
    // Added, removed and added again: one player's add, still counted after removal.
    await wish(fickle, "paid-epic");
    await wish(fickle, "paid-epic");
    await wish(fickle, "paid-epic");
    await wish(fickle, "paid-epic");
    await get(fickle, "free-mobile");

    assert.deepEqual(await chart("topFreeDownloaded"), [["free-mobile", 2], ["free-linux", 1]]);
    assert.deepEqual(await chart("topWishlisted"), [["mobile-puzzle", 1], ["paid-epic", 1]]);
    assert.deepEqual(await chart("topSelling"), []);
    // The mobile chart counts every acquisition, however old.
    assert.deepEqual(await chart("topMobile"), [["free-mobile", 2], ["mobile-puzzle", 0]]);
  });

  test("a priced game cannot be got for free, nor a game not out yet", async () => {
    const player = await platform.signIn("bargain-hunter");
    assert.match(await rejection(get(player, "paid-epic")), /not free/);
    assert.match(await rejection(get(player, "upcoming-free")), /not released yet/);
    assert.deepEqual(await player.query(query("purchases:listMyOwnedIds"), {}), []);
    assert.deepEqual(await chart("topFreeDownloaded"), [["free-mobile", 2], ["free-linux", 1]]);
  });
});

describe("purchase history, wishlist page and the Linux badge", () => {
  let platform: TestPlatform;
  let games: Record<string, string>;

  before(async () => {
    platform = await startTestPlatform();
    games = await seedFixture(platform.backend, [game("free-second", { title: "Free Second" })]);
  });
  after(async () => await platform?.close());

  test("purchases list newest first with the record's fields", async () => {
    const player = await platform.signIn("collector");
    for (const slug of ["free-linux", "free-second"]) {
      await player.mutation(mutation("purchases:purchaseGame"), { gameId: games[slug] });
    }
    const history = await player.query(query("purchases:listMyPurchases"), { paginationOpts: { numItems: 1, cursor: null } });
    assert.deepEqual(Object.keys(history.page[0]).sort(), [
      "gameId", "gameName", "orderId", "platforms", "pricePaid", "purchasedAt", "slug", "thumbnailUrl",
    ]);
    const next = await player.query(query("purchases:listMyPurchases"), { paginationOpts: { numItems: 1, cursor: history.continueCursor } });
    assert.deepEqual([history.page[0].slug, next.page[0].slug], ["free-second", "free-linux"]);
    assert.ok(history.page[0].purchasedAt >= next.page[0].purchasedAt);
    assert.deepEqual([history.page[0].platforms.linux, next.page[0].platforms.linux], [false, true]);
    // Getting a game twice keeps one copy.
    await player.mutation(mutation("purchases:purchaseGame"), { gameId: games["free-linux"] });
    assert.equal((await player.query(query("purchases:listMyOwnedIds"), {})).length, 2);
  });

  test("the wishlist page lists newest adds first and removing takes a game off", async () => {
    const fan = await platform.signIn("page-fan");
    for (const slug of ["paid-epic", "mobile-puzzle", "early-paid"]) {
      await fan.mutation(mutation("wishlists:toggleWishlist"), { gameId: games[slug] });
    }
    await fan.mutation(mutation("wishlists:removeFromWishlist"), { gameId: games["mobile-puzzle"] });
    await fan.mutation(mutation("wishlists:removeFromWishlist"), { gameId: games["mobile-puzzle"] });
    const wishlist = await fan.query(query("wishlists:listMyWishlist"), {});
    assert.deepEqual(wishlist.map((entry: Summary) => entry.slug), ["early-paid", "paid-epic"]);
    assert.match(await rejection(platform.anonymous().query(query("wishlists:listMyWishlist"), {})), /Sign in/);
  });

  test("game summaries carry the Linux flag, and a Linux build sets it", async () => {
    const linuxFlags = async () =>
      Object.fromEntries(
        (await platform.anonymous().query(query("games:browse"), { sort: "alphabetical", paginationOpts: { numItems: 24, cursor: null } })).page.map(
          (entry: Summary & { platforms: { linux: boolean } }) => [entry.slug, entry.platforms.linux],
        ),
      );
    assert.equal((await linuxFlags())["free-linux"], true);
    assert.equal((await linuxFlags())["paid-epic"], false);

    const studio = await platform.clientFor(STUDIO_USER);
    const gameId = games["paid-epic"];
    await studio.mutation(mutation("games:addBuild"), {
      gameId,
      platform: "linux",
      version: "1.0.0",
      distribution: { kind: "hosted", storageKey: await studioUploadKey(platform.backend, gameId, "builds", "linux-1.0.0.zip") },
      fileSize: 1000,
      installSize: 3000,
      sha256: "d".repeat(64),
      launchPath: "bin/epic",
    });
    assert.equal((await linuxFlags())["paid-epic"], true);
    const linux = await platform.anonymous().query(query("games:browse"), { sort: "alphabetical", platforms: ["linux"], paginationOpts: { numItems: 24, cursor: null } });
    assert.deepEqual(linux.page.map((entry: Summary) => entry.slug), ["free-linux", "paid-epic"]);
  });
});
