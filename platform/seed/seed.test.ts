// The demo catalogue on a real engine and content store: everything a newcomer sees is there, and the
// Linux demo games download intact, unpack with their executable bit, run, and record play time.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { createHash } from "node:crypto";
import { mkdtemp, rm, stat, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { promisify } from "node:util";
import { makeFunctionReference } from "convex/server";
import { startTestPlatform, type TestPlatform } from "../convex/tests/backend.harness.ts";
import { FEATURED, GAMES, PROMOTED } from "./catalogue.ts";
import { seedIfEmpty } from "./index.ts";

const run = promisify(execFile);
const query = (name: string) => makeFunctionReference<"query">(name);
const mutation = (name: string) => makeFunctionReference<"mutation">(name);

describe("demo catalogue", () => {
  let platform: TestPlatform;
  const logged: string[] = [];

  before(async () => {
    platform = await startTestPlatform();
    const seeded = await seedIfEmpty({ backend: platform.backend, content: platform.content, log: (line) => logged.push(line) });
    assert.equal(seeded, true);
  });
  after(async () => await platform?.close());

  test("seeds once, with every game, row and image in place", async () => {
    assert.equal(await seedIfEmpty({ backend: platform.backend, content: platform.content, log: () => {} }), false);
    assert.equal(logged.length, 1);

    const store = platform.anonymous();
    const all = await store.query(query("games:browse"), { sort: "alphabetical", paginationOpts: { numItems: 100, cursor: null } });
    assert.equal(all.page.length, GAMES.length);
    const featured = await store.query(query("featuredGames:listFeatured"), {});
    assert.deepEqual(featured.map((entry: { game: { slug: string } }) => entry.game.slug), FEATURED);
    const promoted = await store.query(query("promotedGames:listPromoted"), {});
    assert.deepEqual(promoted.map((entry: { game: { slug: string } }) => entry.game.slug), PROMOTED);
    const upcoming = await store.query(query("games:browse"), { sort: "upcoming", paginationOpts: { numItems: 10, cursor: null } });
    assert.ok(upcoming.page.length >= 2);
    assert.ok((await store.query(query("tokens:getPriceBySymbol"), { symbol: "TALVO" })).usdPrice > 0);

    for (const game of all.page as { slug: string; thumbnailUrl: string; bannerImageUrl: string }[]) {
      for (const key of [game.thumbnailUrl, game.bannerImageUrl]) {
        const response = await fetch(`${platform.siteUrl}/storage/o/${key}`);
        assert.equal(response.headers.get("content-type"), "image/svg+xml", key);
        assert.match(await response.text(), /^<svg [^>]*viewBox/);
      }
    }
  });

  test("each Linux demo game installs, runs and records its play time", async () => {
    const player = await platform.signIn("newcomer");
    const linuxGames = GAMES.filter((game) => game.demoBuild !== undefined);
    assert.ok(linuxGames.length >= 2);
    await Promise.all(
      linuxGames.map(async ({ slug }) => {
        const detail = await player.query(query("games:getGameDetail"), { slug });
        assert.equal(detail.price, 0);
        await player.mutation(mutation("purchases:purchaseGame"), { gameId: detail._id });
        const { build } = await player.query(query("libraryEntries:getPlayableInfo"), { gameId: detail._id, platform: "linux" });

        const archive = Buffer.from(await (await fetch(`${platform.siteUrl}/storage/o/${build.distribution.storageKey}`)).arrayBuffer());
        assert.equal(archive.length, build.fileSize);
        assert.equal(createHash("sha256").update(archive).digest("hex"), build.sha256);

        const installDir = await mkdtemp(path.join(tmpdir(), `talvo-${slug}-`));
        try {
          await writeFile(path.join(installDir, "build.zip"), archive);
          await run("unzip", ["-q", "build.zip", "-d", "game"], { cwd: installDir });
          const executable = path.join(installDir, "game", build.launchPath);
          assert.ok((await stat(executable)).mode & 0o100, "the executable bit survives the archive");

          const startedAt = Date.now();
          const { stdout } = await run(executable, [], { timeout: 15_000 });
          const seconds = Math.round((Date.now() - startedAt) / 1000);
          assert.match(stdout, /complete/i);
          assert.ok(seconds >= 4 && seconds <= 7, `played ${seconds} s`);

          await player.mutation(mutation("libraryEntries:recordInstalled"), {
            gameId: detail._id,
            version: build.version,
            installPath: path.join(installDir, "game"),
            launchCommand: executable,
          });
          await player.mutation(mutation("libraryEntries:recordPlaySession"), { gameId: detail._id, startedAt, seconds });
          const { install } = await player.query(query("libraryEntries:getPlayableInfo"), { gameId: detail._id, platform: "linux" });
          assert.equal(install.playtimeSeconds, seconds);
          assert.equal(install.installedVersion, build.version);
        } finally {
          await rm(installDir, { recursive: true, force: true });
        }
      }),
    );
  });
});
