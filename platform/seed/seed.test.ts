// The demo catalogue on a real engine and content store: everything a newcomer sees is there (the
// charts too, from the demo shoppers' month), and the Linux demo games download intact, unpack with
// their executable bit, run, and record play time.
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
import { DEMO_PLAYER_CLUBS, FLAGSHIP_CLUB, FLAGSHIP_POSTS } from "./community.ts";
import { seedIfEmpty } from "./index.ts";

const run = promisify(execFile);
const query = (name: string) => makeFunctionReference<"query">(name);
const mutation = (name: string) => makeFunctionReference<"mutation">(name);
const DAY_MS = 24 * 60 * 60 * 1000;

describe("demo catalogue", () => {
  let platform: TestPlatform;
  const logged: string[] = [];

  let demoPlayer: Awaited<ReturnType<TestPlatform["signIn"]>>;

  before(async () => {
    platform = await startTestPlatform();
    // The platform makes the demo accounts' profiles before it seeds.
    demoPlayer = await platform.signIn("demo-player", { email: "player@talvo.test" });
    const seeded = await seedIfEmpty({ backend: platform.backend, content: platform.content, log: (line) => logged.push(line) });
    assert.equal(seeded, true);
  });
  after(async () => await platform?.close());

  test("seeds once, with every game, row and image in place", async () => {
    assert.equal(await seedIfEmpty({ backend: platform.backend, content: platform.content, log: () => {} }), false);
    assert.equal(logged.length, 3);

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

  const charts = async () => {
    const ranked: Record<string, [string, number][]> = {};
    for (const name of ["topSelling", "topFreeDownloaded", "topWishlisted", "topMobile"]) {
      const { page } = await platform.anonymous().query(query(`topGames:${name}`), { paginationOpts: { numItems: 10, cursor: null } });
      ranked[name] = page.map((game: { slug: string; count: number }) => [game.slug, game.count]);
    }
    return ranked;
  };

  test("the charts rank the demo shoppers' last 30 days, and seeding again changes nothing", async () => {
    const expected = {
      topSelling: [
        ["emberfall-chronicles", 6], ["neon-circuit-racers", 5], ["beatline-rush", 4],
        ["shadowstep-protocol", 3], ["skyward-tactics", 2], ["pixel-pantry", 1],
      ],
      topFreeDownloaded: [
        ["starfall-drift", 6], ["runewild-arena", 5], ["frostline-outpost", 4],
        ["trivia-tavern", 3], ["pocket-orbit", 2], ["rift-brawlers", 1],
      ],
      topWishlisted: [
        ["echoes-of-aster", 5], ["tidebound", 4], ["emberfall-chronicles", 3], ["gridiron-kings", 2], ["citadel-of-gears", 1],
      ],
      // Every mobile game; the ones nobody got yet by newest release.
      topMobile: [
        ["runewild-arena", 5], ["beatline-rush", 4], ["trivia-tavern", 3], ["skyward-tactics", 2], ["pixel-pantry", 1],
        ["moonlit-meadow", 0], ["last-bastion-td", 0], ["quantum-quarry", 0],
      ],
    };
    assert.deepEqual(await charts(), expected);
    assert.equal(await seedIfEmpty({ backend: platform.backend, content: platform.content, log: () => {} }), false);
    assert.deepEqual(await charts(), expected);
  });

  test("shoppers' records are what buying and wishing leave; nobody else's library changes", async () => {
    // The harness mints a token for any auth user id, to read the shoppers' own lists; on the platform
    // no account has a "seed:" id, so nobody can.
    const history = async (authUserId: string) => {
      const shopper = await platform.clientFor(authUserId);
      const { page } = await shopper.query(query("purchases:listMyPurchases"), { paginationOpts: { numItems: 20, cursor: null } });
      const wishlist = await shopper.query(query("wishlists:listMyWishlist"), {});
      return {
        purchases: page.map((row: { slug: string; pricePaid: number; purchasedAt: number }) => [
          row.slug,
          row.pricePaid,
          Math.round((Date.now() - row.purchasedAt) / DAY_MS * 10) / 10,
        ]),
        wishlist: wishlist.map((game: { slug: string }) => game.slug),
      };
    };
    // Wished for Emberfall Chronicles, then bought it by card: the entry left the wishlist.
    assert.deepEqual(await history("seed:shopper-tidewalker"), {
      purchases: [
        ["emberfall-chronicles", 5999, 6], ["starfall-drift", 0, 10.2], ["beatline-rush", 899, 13.6],
        ["frostline-outpost", 0, 15.1], ["skyward-tactics", 1499, 27.7],
      ],
      wishlist: ["echoes-of-aster"],
    });
    // TALVO purchases show the tokens' worth at the seeded price (1200 TALVO at $0.0425).
    assert.deepEqual((await history("seed:shopper-lunafox")).purchases, [
      ["pocket-orbit", 0, 2.1], ["runewild-arena", 0, 7.9], ["starfall-drift", 0, 11.4],
      ["emberfall-chronicles", 5100, 18.2], ["neon-circuit-racers", 2999, 24.6],
    ]);

    assert.deepEqual(await demoPlayer.query(query("purchases:listMyOwnedIds"), {}), []);
    assert.deepEqual(await demoPlayer.query(query("wishlists:listMyWishlistIds"), {}), []);
    // Someone signing up with a shopper's address gets a profile of their own, not the shopper's.
    const lookalike = await platform.signIn("lookalike", { email: "tidewalker@shoppers.talvo.invalid" });
    assert.notEqual((await lookalike.query(query("users:getMe"), {})).identifier, "tidewalker");
    assert.deepEqual(await lookalike.query(query("purchases:listMyOwnedIds"), {}), []);
  });

  test("every game has its official club; the flagship club's feed pages through all its posts with counts that match", async () => {
    const visitor = platform.anonymous();
    const clubs = await visitor.query(query("club:listGameClubs"), { category: "13" });
    assert.equal(clubs.length, GAMES.length);
    for (const game of GAMES) {
      const detail = await visitor.query(query("games:getGameDetail"), { slug: game.slug });
      const club = clubs.find((candidate: { id: string }) => candidate.id === detail.communityId);
      assert.equal(club?.gameSlug, game.slug);
      assert.equal(club.isOfficial, true);
    }

    const flagship = (await visitor.query(query("games:getGameDetail"), { slug: FLAGSHIP_CLUB })).communityId;
    const seen = new Set<string>();
    let cursor: string | null = null;
    let withMedia: { url: string } | undefined;
    for (;;) {
      const page: any = await visitor.query(query("post:getClubNewPosts"), { clubId: flagship, paginationOpts: { numItems: 50, cursor } });
      for (const post of page.page) {
        seen.add(post.id);
        withMedia ??= post.media[0];
      }
      if (page.isDone) break;
      cursor = page.continueCursor;
    }
    // Posts in the members' thread are not shown to a visitor; the rest are.
    assert.ok(seen.size >= 200 && seen.size <= FLAGSHIP_POSTS, `${seen.size} posts`);
    assert.equal((await fetch(withMedia!.url)).status, 200);

    const [first] = (await visitor.query(query("post:getClubHotPosts"), { clubId: flagship, paginationOpts: { numItems: 1, cursor: null } })).page;
    const detail = await visitor.query(query("post:getPostDetail"), { postId: first.id });
    const comments = await visitor.query(query("post:getPostComments"), { postId: first.id, order: "asc", paginationOpts: { numItems: 100, cursor: null } });
    const replies = comments.page.reduce((sum: number, comment: { replyCount: number }) => sum + comment.replyCount, 0);
    assert.equal(detail.statistics.commentCount, comments.page.length + replies);

    const joined = await demoPlayer.query(query("post:paginateJoinedClubPosts"), { category: "13", paginationOpts: { numItems: 5, cursor: null } });
    assert.equal(joined.page.length, 5);
    const joinedSlugs = new Set<string>(joined.page.map((post: { club: { id: string } }) => clubs.find((club: { id: string }) => club.id === post.club.id).gameSlug));
    assert.ok([...joinedSlugs].every((slug) => DEMO_PLAYER_CLUBS.includes(slug)));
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

  test("the demo player has friends with conversations, unread messages, a request waiting and a club chat", async () => {
    const friends = await demoPlayer.query(query("friends:listFriends"), {});
    assert.deepEqual(friends.map((friend: { identifier: string }) => friend.identifier).sort(), ["lunafox", "pixelwren"]);
    const requests = await demoPlayer.query(query("friends:listIncomingRequests"), {});
    assert.deepEqual(requests.map((request: { identifier: string }) => request.identifier), ["kestrelk"]);
    assert.equal(await demoPlayer.query(query("chat:getUnreadCount"), {}), 2);
    const toast = await demoPlayer.query(query("chat:getLatestUnreadNotification"), {});
    assert.equal(toast.senderIdentifier, "lunafox");
    const chats = await demoPlayer.query(query("club:listJoinedChatClubs"), {});
    assert.ok(chats.some((club: { unreadCount: number }) => club.unreadCount > 0));
  });
});
