// Access rules: user functions refuse signed-out callers, users see and change only their own
// records, internal functions stay internal, and storage keys stay within the caller's prefixes.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import type { ConvexHttpClient } from "convex/browser";
import { SIGNED_OUT_MESSAGE } from "../functions.ts";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";
import { seedFixture, STUDIO_USER, studioUploadKey } from "./catalogue.fixture.ts";

const query = (name: string) => makeFunctionReference<"query">(name);
const mutation = (name: string) => makeFunctionReference<"mutation">(name);
const action = (name: string) => makeFunctionReference<"action">(name);

describe("access rules", () => {
  let platform: TestPlatform;
  let games: Record<string, string>;
  let alice: ConvexHttpClient;
  let bob: ConvexHttpClient;

  before(async () => {
    platform = await startTestPlatform();
    games = await seedFixture(platform.backend);
    alice = await platform.signIn("alice");
    bob = await platform.signIn("bob");
  });
  after(async () => await platform?.close());

  test("every function that acts for a user refuses a signed-out caller", async () => {
    const page = { paginationOpts: { numItems: 10, cursor: null } };
    const gameId = () => games["free-linux"];
    const calls: [string, (client: ConvexHttpClient) => Promise<unknown>][] = [
      ["users:getMe", (c) => c.query(query("users:getMe"), {})],
      ["users:updateProfile", (c) => c.mutation(mutation("users:updateProfile"), { bio: "hi" })],
      ["purchases:listMyOwnedIds", (c) => c.query(query("purchases:listMyOwnedIds"), {})],
      ["purchases:purchaseGame", (c) => c.mutation(mutation("purchases:purchaseGame"), { gameId: gameId() })],
      ["purchases:listMyLibrary", (c) => c.query(query("purchases:listMyLibrary"), { ...page, sort: "purchased" })],
      ["purchases:listMyPurchases", (c) => c.query(query("purchases:listMyPurchases"), page)],
      ["wishlists:listMyWishlist", (c) => c.query(query("wishlists:listMyWishlist"), {})],
      ["wishlists:toggleWishlist", (c) => c.mutation(mutation("wishlists:toggleWishlist"), { gameId: gameId() })],
      ["libraryEntries:getPlayableInfo", (c) => c.query(query("libraryEntries:getPlayableInfo"), { gameId: gameId(), platform: "linux" })],
      ["libraryEntries:recordPlaySession", (c) => c.mutation(mutation("libraryEntries:recordPlaySession"), { gameId: gameId(), startedAt: Date.now() - 5000, seconds: 5 })],
      ["storage:getProfileImageUploadUrl", (c) => c.action(action("storage:getProfileImageUploadUrl"), { kind: "avatar", fileName: "a.png", contentType: "image/png" })],
      ["cp:getUserCp", (c) => c.action(action("cp:getUserCp"), { sessionToken: "anything" })],
    ];
    for (const [name, call] of calls) {
      assert.match(await rejection(call(platform.anonymous())), new RegExp(SIGNED_OUT_MESSAGE), name);
    }
  });

  test("clients cannot call internal functions", async () => {
    await rejection(
      platform.anonymous().mutation(mutation("users:syncAuthUser"), {
        authUserId: "mallory",
        email: "mallory@example.test",
        emailVerified: true,
        role: "admin",
      }),
    );
    assert.equal(await platform.backend.runQuery("users:profileByAuthUserId", { authUserId: "mallory" }), null);
  });

  test("a user's library, install record and play time are theirs alone", async () => {
    const gameId = games["free-linux"];
    await alice.mutation(mutation("purchases:purchaseGame"), { gameId });
    await alice.mutation(mutation("libraryEntries:recordInstalled"), {
      gameId,
      version: "1.0.0",
      installPath: "/home/alice/games/free-linux",
      launchCommand: "/home/alice/games/free-linux/bin/free-linux",
    });

    const bobLibrary = await bob.query(query("purchases:listMyLibrary"), {
      paginationOpts: { numItems: 24, cursor: null },
      sort: "purchased",
    });
    assert.deepEqual(bobLibrary.page, []);
    assert.deepEqual(await bob.query(query("purchases:listMyOwnedIds"), {}), []);
    assert.deepEqual(await bob.query(query("libraryEntries:getPlayableInfo"), { gameId, platform: "linux" }), {
      build: null,
      install: null,
    });
    assert.match(
      await rejection(bob.mutation(mutation("libraryEntries:recordPlaySession"), { gameId, startedAt: Date.now() - 9000, seconds: 9 })),
      /not in your library/,
    );
    const alicePlayable = await alice.query(query("libraryEntries:getPlayableInfo"), { gameId, platform: "linux" });
    assert.equal(alicePlayable.install.installedVersion, "1.0.0");
    assert.equal(alicePlayable.install.playtimeSeconds, 0);
  });

  test("only a game's developer may publish builds and delete its files", async () => {
    const gameId = games["paid-epic"];
    const studio = await platform.clientFor(STUDIO_USER);
    const key = await studioUploadKey(platform.backend, gameId, "media", "shot.png");
    await platform.content.put(key, new Uint8Array([1, 2, 3]), "image/png");
    const build = {
      gameId,
      platform: "windows",
      version: "1.0.0",
      distribution: { kind: "hosted", storageKey: await studioUploadKey(platform.backend, gameId, "builds", "windows.zip") },
      fileSize: 10,
      installSize: 20,
      sha256: "b".repeat(64),
      launchPath: "Game.exe",
    };

    assert.match(await rejection(alice.mutation(mutation("games:addBuild"), build)), /developer/);
    assert.match(
      await rejection(alice.action(action("storage:deleteObject"), { gameId, storageKey: key })),
      /developer/,
    );
    assert.match(
      await rejection(studio.action(action("storage:deleteObject"), { gameId, storageKey: `games/${games["free-linux"]}/x.png` })),
      /does not belong/,
    );
    assert.match(
      await rejection(studio.mutation(mutation("games:addBuild"), { ...build, launchPath: "../../outside" })),
      /inside the game's folder/,
    );
    assert.ok(platform.content.stat(key), "refused calls leave the file in place");

    await studio.mutation(mutation("games:addBuild"), build);
    await studio.action(action("storage:deleteObject"), { gameId, storageKey: key });
    assert.equal(platform.content.stat(key), undefined);
  });

  test("profile images are uploads of the caller's own profile", async () => {
    const slot = await alice.action(action("storage:getProfileImageUploadUrl"), {
      kind: "avatar",
      fileName: "me.png",
      contentType: "image/png",
    });
    const upload = await fetch(slot.uploadUrl, { method: "PUT", headers: { "content-type": "image/png" }, body: new Uint8Array([137, 80, 78, 71]) });
    assert.equal(upload.status, 200);
    assert.equal((await fetch(slot.publicUrl)).status, 200);

    await alice.mutation(mutation("users:updateProfile"), { avatarUrl: slot.publicUrl });
    assert.equal((await alice.query(query("users:getMe"), {})).avatarUrl, slot.publicUrl);
    assert.match(
      await rejection(bob.mutation(mutation("users:updateProfile"), { avatarUrl: slot.publicUrl })),
      /uploaded through the profile editor/,
    );
    assert.match(
      await rejection(alice.action(action("storage:getProfileImageUploadUrl"), { kind: "avatar", fileName: "x.svg", contentType: "image/svg+xml" })),
      /PNG, JPEG/,
    );
  });
});
