// What a developer's listing may hold, how it is stored, and how builds replace each other.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";
import { listing, ownUploadKey, startPortal, type Portal } from "./portal.fixture.ts";

const query = (name: string) => makeFunctionReference<"query">(name);
const mutation = (name: string) => makeFunctionReference<"mutation">(name);

describe("game listings", () => {
  let platform: TestPlatform;
  let portal: Portal;

  before(async () => {
    platform = await startTestPlatform();
    portal = await startPortal(platform);
  });
  after(async () => await platform?.close());

  const create = (fields: object) => portal.clients.owner.mutation(mutation("games:createGame"), listing(fields));

  test("a listing out of bounds is refused with the field's message", async () => {
    const taken = listing();
    await portal.clients.owner.mutation(mutation("games:createGame"), taken);
    const cases: [object, RegExp][] = [
      [{ slug: "My Game" }, /lowercase letters, numbers, and hyphens/],
      [{ slug: "-edge-" }, /lowercase letters, numbers, and hyphens/],
      [{ slug: taken.slug }, /Another game already uses this slug/],
      [{ title: "   " }, /Title is required/],
      [{ genres: ["Action", "Cooking"] }, /"Cooking" is not one of the store's genres/],
      [{ contentRating: "21" }, /content rating/],
      [{ price: -1 }, /whole number of cents/],
      [{ price: 9.99 }, /whole number of cents/],
      [{ originalPrice: Number.MAX_SAFE_INTEGER + 2 }, /whole number of cents/],
      [{ talvoPrice: Number.NaN }, /TALVO price/],
      [{ releaseDate: "next spring" }, /YYYY-MM-DD/],
      [{ websiteUrl: "javascript:alert(1)" }, /website URL must be a web address/],
      [{ platforms: { windows: false, macos: false, android: true, ios: false, androidUrl: "file:///etc/passwd" } }, /Google Play URL/],
      [{ tags: Array.from({ length: 21 }, (_, i) => `tag${i}`) }, /At most 20 tags/],
      [{ communityId: "no-such-club" }, /does not name a club/],
    ];
    for (const [fields, refusal] of cases) assert.match(await rejection(create(fields)), refusal, JSON.stringify(fields));
  });

  test("a stored listing is trimmed, leaves blanks out, and keeps Linux support with the builds", async () => {
    const gameId = (await create({
      title: "  Trim Me  ",
      tags: [" fast ", "fast", ""],
      copyright: "   ",
      languages: { audio: [], text: [] },
      platforms: { windows: true, macos: false, android: false, ios: false, linux: true, iosUrl: "https://apps.example/x" },
    })) as string;
    const game = (await portal.clients.owner.query(query("games:getGame"), { gameId })) as Record<string, unknown> & { platforms: Record<string, unknown> };
    assert.equal(game.title, "Trim Me");
    assert.deepEqual(game.tags, ["fast"]);
    assert.equal(game.copyright, undefined);
    assert.equal(game.languages, undefined);
    assert.equal(game.platforms.linux, undefined, "Linux support comes from a Linux build, not the form");
    assert.equal(game.platforms.iosUrl, undefined, "a store link only for a chosen platform");
    assert.equal(game.status, "draft");
  });

  test("live settings are sent whole: a discount left out ends, and the store's sale filter follows", async () => {
    const { owner, player } = portal.clients;
    const gameId = await portal.gameIn("approved");
    const onSale = async () =>
      ((await player.query(query("games:browse"), { paginationOpts: { numItems: 100, cursor: null }, sort: "new", onSale: true })) as { page: { _id: string }[] }).page.some(
        (game) => game._id === gameId,
      );
    await owner.mutation(mutation("games:updateApprovedGame"), { gameId, price: 500, originalPrice: 1000, websiteUrl: "https://example.test" });
    assert.equal(await onSale(), true);
    await owner.mutation(mutation("games:updateApprovedGame"), { gameId, price: 500 });
    const game = (await player.query(query("games:getGame"), { gameId })) as { price: number; originalPrice?: number; websiteUrl?: string };
    assert.deepEqual([game.price, game.originalPrice, game.websiteUrl], [500, undefined, undefined]);
    assert.equal(await onSale(), false);
  });

  test("a new build becomes current, and removing it brings the previous one back", async () => {
    const { owner } = portal.clients;
    const gameId = await portal.gameIn("approved");
    const publish = (version: string) =>
      owner.mutation(mutation("games:addBuild"), {
        gameId,
        platform: "linux",
        version,
        distribution: { kind: "hosted", storageKey: ownUploadKey(gameId, portal.profileIds.owner, "builds", `${version}.zip`) },
        fileSize: 10,
        installSize: 10,
        sha256: "f".repeat(64),
        launchPath: "bin/game",
      }) as Promise<string>;
    const current = async () =>
      ((await owner.query(query("games:getGame"), { gameId })) as { builds: { _id: string; version: string; isCurrent: boolean }[]; platforms: { linux?: boolean } });
    await publish("1.0");
    const newer = await publish("2.0");
    assert.deepEqual((await current()).builds.filter((build) => build.isCurrent).map((build) => build.version), ["2.0"]);
    assert.equal((await current()).platforms.linux, true);
    await owner.mutation(mutation("games:removeBuild"), { buildId: newer });
    assert.deepEqual((await current()).builds.filter((build) => build.isCurrent).map((build) => build.version), ["1.0"]);
    await owner.mutation(mutation("games:removeBuild"), { buildId: (await current()).builds[0]._id });
    assert.equal((await current()).platforms.linux, false, "without a Linux build the game is no longer listed for Linux");
  });
});
