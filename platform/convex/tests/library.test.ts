// Getting games, the build a device gets, install records and play time.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import type { ConvexHttpClient } from "convex/browser";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";
import { seedFixture, STUDIO_USER, studioUploadKey } from "./catalogue.fixture.ts";

const query = (name: string) => makeFunctionReference<"query">(name);
const mutation = (name: string) => makeFunctionReference<"mutation">(name);

describe("library", () => {
  let platform: TestPlatform;
  let games: Record<string, string>;
  let player: ConvexHttpClient;
  let studio: ConvexHttpClient;

  before(async () => {
    platform = await startTestPlatform();
    games = await seedFixture(platform.backend);
    player = await platform.signIn("player");
    studio = await platform.clientFor(STUDIO_USER);
  });
  after(async () => await platform?.close());

  test("purchaseGame adds free games and refuses paid and unreleased ones", async () => {
    const cases: [slug: string, outcome: RegExp | "owned"][] = [
      ["free-linux", "owned"],
      ["free-linux", "owned"], // again: still one purchase
      ["paid-epic", /not free/],
      ["early-paid", /not free/],
      ["upcoming-free", /not released yet/],
    ];
    for (const [slug, outcome] of cases) {
      const call = player.mutation(mutation("purchases:purchaseGame"), { gameId: games[slug] });
      if (outcome === "owned") await call;
      else assert.match(await rejection(call), outcome, slug);
    }
    assert.deepEqual(await player.query(query("purchases:listMyOwnedIds"), {}), [games["free-linux"]]);
    const history = await player.query(query("purchases:listMyPurchases"), { paginationOpts: { numItems: 20, cursor: null } });
    assert.equal(history.page.length, 1);
    assert.equal(history.page[0].slug, "free-linux");
    assert.equal(history.page[0].pricePaid, 0);
    assert.match(history.page[0].orderId, /^TLV-/);
  });

  test("getPlayableInfo answers the current build of the device's platform", async () => {
    const gameId = games["free-linux"];
    const backend = platform.backend;
    const publish = async (platform: string, version: string) =>
      await studio.mutation(mutation("games:addBuild"), {
        gameId,
        platform,
        version,
        distribution: {
          kind: "hosted",
          storageKey: await studioUploadKey(backend, gameId, "builds", `${platform}-${version}.zip`),
        },
        fileSize: 1000,
        installSize: 3000,
        sha256: "c".repeat(64),
        launchPath: platform === "windows" ? "Game.exe" : "bin/game",
      });
    const versionFor = async (platform: string) =>
      (await player.query(query("libraryEntries:getPlayableInfo"), { gameId, platform })).build?.version ?? null;

    assert.equal(await versionFor("linux"), "1.0.0", "the seeded build");
    await publish("linux", "1.1.0");
    await publish("windows", "2.0.0");
    await publish("linux", "1.2.0");
    const expected: [platform: string, version: string | null][] = [
      ["linux", "1.2.0"],
      ["windows", "2.0.0"],
      ["macos", null],
      ["ios", null],
    ];
    for (const [platform, version] of expected) assert.equal(await versionFor(platform), version, platform);
  });

  test("play sessions add up play time and move lastPlayedAt", async () => {
    const gameId = games["free-linux"];
    const playable = () => player.query(query("libraryEntries:getPlayableInfo"), { gameId, platform: "linux" });
    await player.mutation(mutation("libraryEntries:recordInstalled"), {
      gameId,
      version: "1.2.0",
      installPath: "/games/free-linux",
      launchCommand: "/games/free-linux/bin/game",
    });
    const firstStart = Date.now() - 60_000;
    await player.mutation(mutation("libraryEntries:recordPlaySession"), { gameId, startedAt: firstStart, seconds: 5 });
    await player.mutation(mutation("libraryEntries:recordPlaySession"), { gameId, startedAt: firstStart + 20_000, seconds: 7 });
    const { install } = await playable();
    assert.equal(install.installed, true);
    assert.equal(install.installedVersion, "1.2.0");
    assert.equal(install.launchCommand, "/games/free-linux/bin/game");
    assert.equal(install.playtimeSeconds, 12);
    assert.equal(install.lastPlayedAt, firstStart + 27_000);

    for (const seconds of [0, -3, 8 * 24 * 3600]) {
      assert.match(
        await rejection(player.mutation(mutation("libraryEntries:recordPlaySession"), { gameId, startedAt: firstStart, seconds })),
        /not valid/,
        `seconds ${seconds}`,
      );
    }
    assert.equal((await playable()).install.playtimeSeconds, 12);
  });

  test("recordUninstalled clears the install and keeps play time", async () => {
    const gameId = games["free-linux"];
    const playable = async () =>
      (await player.query(query("libraryEntries:getPlayableInfo"), { gameId, platform: "linux" })).install;
    await player.mutation(mutation("libraryEntries:recordInstalled"), {
      gameId,
      version: "1.2.0",
      installPath: "/games/free-linux",
      launchCommand: "/games/free-linux/bin/game",
    });
    const playedBefore = (await playable()).playtimeSeconds;
    assert.ok(playedBefore > 0, "the fixture has play time to keep");

    await player.mutation(mutation("libraryEntries:recordUninstalled"), { gameId });
    const after = await playable();
    assert.deepEqual(
      { installed: after.installed, version: after.installedVersion, path: after.installPath, launch: after.launchCommand },
      { installed: false, version: null, path: null, launch: null },
    );
    assert.equal(after.playtimeSeconds, playedBefore);

    // Again, and for a game with no entry at all: nothing changes and nothing fails.
    await player.mutation(mutation("libraryEntries:recordUninstalled"), { gameId });
    await player.mutation(mutation("libraryEntries:recordUninstalled"), { gameId: games["paid-epic"] });
    assert.equal((await playable()).installed, false);

    // Another player's uninstall leaves this player's install alone.
    await player.mutation(mutation("libraryEntries:recordInstalled"), {
      gameId,
      version: "1.2.0",
      installPath: "/games/free-linux",
      launchCommand: "/games/free-linux/bin/game",
    });
    const other = await platform.signIn("uninstalling-player");
    await other.mutation(mutation("libraryEntries:recordUninstalled"), { gameId });
    assert.equal((await playable()).installed, true);
  });

  test("a play session sent again is counted once", async () => {
    const gameId = games["free-linux"];
    const playtime = async () =>
      (await player.query(query("libraryEntries:getPlayableInfo"), { gameId, platform: "linux" })).install.playtimeSeconds;
    const record = (startedAt: number, seconds: number) =>
      player.mutation(mutation("libraryEntries:recordPlaySession"), { gameId, startedAt, seconds });
    const start = Date.now() - 3_600_000;
    const before = await playtime();
    const sends: [what: string, startedAt: number, seconds: number, added: number][] = [
      ["a new session", start, 30, 30],
      ["the same session again", start, 30, 0],
      ["the same start with another length", start, 45, 0],
      ["the next session", start + 1, 10, 10],
    ];
    let expected = before;
    for (const [what, startedAt, seconds, added] of sends) {
      await record(startedAt, seconds);
      expected += added;
      assert.equal(await playtime(), expected, what);
    }
    const other = await platform.signIn("second-player");
    await other.mutation(mutation("purchases:purchaseGame"), { gameId });
    await other.mutation(mutation("libraryEntries:recordPlaySession"), { gameId, startedAt: start, seconds: 20 });
    const theirs = await other.query(query("libraryEntries:getPlayableInfo"), { gameId, platform: "linux" });
    assert.equal(theirs.install.playtimeSeconds, 20, "another player's session at the same start counts for them");
    assert.equal(await playtime(), expected);
  });

  test("the library filters and sorts the caller's games", async () => {
    const library = (args: object) =>
      player.query(query("purchases:listMyLibrary"), { paginationOpts: { numItems: 24, cursor: null }, ...args });
    const slugs = async (args: object) => (await library(args)).page.map((game: { slug: string }) => game.slug);
    assert.deepEqual(await slugs({ sort: "playtime" }), ["free-linux"]);
    assert.deepEqual(await slugs({ sort: "purchased", platforms: ["linux"] }), ["free-linux"]);
    assert.deepEqual(await slugs({ sort: "purchased", platforms: ["windows"] }), []);
    assert.deepEqual(await slugs({ sort: "alpha_asc", genres: ["Casual", "Indie"] }), ["free-linux"]);
    assert.deepEqual(await slugs({ sort: "alpha_asc", genres: ["RPG"] }), []);
  });
});
