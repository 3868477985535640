// Upload slots of a game's files: which names and types each kind takes, and which keys a record
// accepts (only its own game's, uploader's and kind's).
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";
import { ownUploadKey, startPortal, type Portal } from "./portal.fixture.ts";

const mutation = (name: string) => makeFunctionReference<"mutation">(name);
const action = (name: string) => makeFunctionReference<"action">(name);

type Slot = { uploadUrl: string; storageKey: string };

describe("game uploads", () => {
  let platform: TestPlatform;
  let portal: Portal;
  let gameId: string;

  before(async () => {
    platform = await startTestPlatform();
    portal = await startPortal(platform);
    gameId = await portal.gameIn("draft");
  });
  after(async () => await platform?.close());

  test("each kind of slot takes its own file types", async () => {
    const build = (platform: string, fileName: string, contentType: string) => ["storage:getBuildUploadUrl", { platform, version: "1.0", fileName, contentType }] as const;
    const cases: [readonly [string, object], string | RegExp][] = [
      [["storage:getThumbnailUploadUrl", { fileName: "card.webp", contentType: "image/webp" }], "thumbnail"],
      [["storage:getThumbnailUploadUrl", { fileName: "card.svg", contentType: "image/svg+xml" }], /JPG, PNG or WEBP/],
      [["storage:getThumbnailUploadUrl", { fileName: "card.png", contentType: "text/html" }], /JPG, PNG or WEBP/],
      [["storage:getThumbnailUploadUrl", { fileName: "card.html", contentType: "image/png" }], /JPG, PNG or WEBP/],
      [["storage:getGameImageUploadUrl", { kind: "banner", fileName: "b.JPG", contentType: "image/jpeg" }], "banner"],
      [["storage:getMediaUploadUrl", { fileName: "trailer.mov", contentType: "video/quicktime" }], "media"],
      [["storage:getMediaUploadUrl", { fileName: "anim.gif", contentType: "application/octet-stream" }], "media"],
      [["storage:getMediaUploadUrl", { fileName: "page.html", contentType: "text/html" }], /image .* or a video/],
      [["storage:getAchievementThumbnailUploadUrl", { fileName: "badge.png", contentType: "image/png" }], "achievements"],
      [build("linux", "game.tar.gz", "application/gzip"), "builds"],
      [build("windows", "game.zip", "application/zip"), "builds"],
      [build("android", "game.apk", "application/vnd.android.package-archive"), "builds"],
      [build("windows", "game.apk", "application/zip"), /archive/],
      [build("android", "game.zip", "application/zip"), /\.apk/],
      [build("windows", "setup.exe", "application/octet-stream"), /build archive/],
      [build("macos", "game.zip", "text/html"), /build archive/],
    ];
    for (const [[name, args], expected] of cases) {
      const call = portal.clients.owner.action(action(name), { gameId, ...args });
      const label = `${name} ${JSON.stringify(args)}`;
      if (expected instanceof RegExp) assert.match(await rejection(call), expected, label);
      else assert.ok(((await call) as Slot).storageKey.startsWith(ownUploadKey(gameId, portal.profileIds.owner, expected, "")), label);
    }
    const noVersion = portal.clients.owner.action(action("storage:getBuildUploadUrl"), {
      gameId,
      platform: "linux",
      version: " ",
      fileName: "g.zip",
      contentType: "application/zip",
    });
    assert.match(await rejection(noVersion), /Enter a version/);
  });

  test("a slot's size limit holds", async () => {
    const slot = (await portal.clients.owner.action(action("storage:getThumbnailUploadUrl"), {
      gameId,
      fileName: "huge.png",
      contentType: "image/png",
    })) as Slot;
    const tooLarge = await fetch(slot.uploadUrl, { method: "PUT", headers: { "content-type": "image/png" }, body: new Uint8Array(10 * 1024 * 1024 + 1) });
    assert.equal(tooLarge.status, 413);
  });

  test("a record takes only a key of its own game, uploader and kind", async () => {
    const { owner, admin } = portal.clients;
    const otherGame = await portal.gameIn("draft");
    const ownerId = portal.profileIds.owner;
    const keys: [string, string][] = [
      [ownUploadKey(gameId, ownerId, "media", "shot.png"), "another kind"],
      [ownUploadKey(otherGame, ownerId, "thumbnail", "t.png"), "another game"],
      [ownUploadKey(gameId, portal.profileIds.admin, "thumbnail", "t.png"), "another uploader"],
      [`games/${gameId}/${ownerId}/thumbnail/../../../profiles/x/avatar.png`, "a key leaving its prefix"],
      [`seed/games/some-game/thumbnail.svg`, "a seed file"],
    ];
    for (const [storageKey, what] of keys) {
      assert.match(await rejection(owner.mutation(mutation("games:setGameThumbnail"), { gameId, storageKey })), /not one of this game's uploads/, what);
    }
    assert.match(
      await rejection(
        owner.mutation(mutation("games:addMedia"), {
          gameId,
          kind: "image",
          role: "screenshot",
          storageKey: ownUploadKey(gameId, ownerId, "media", "clip.mp4"),
          mimeType: "image/png",
          fileSize: 10,
        }),
      ),
      /videos are trailers/,
    );
    assert.match(
      await rejection(admin.mutation(mutation("games:setGameThumbnail"), { gameId, storageKey: ownUploadKey(gameId, portal.profileIds.admin, "thumbnail", "t.png") })),
      /Only the game's developer/,
      "administrators review games, they do not edit them",
    );
  });

  test("a replaced image answers its previous key, which can then be deleted", async () => {
    const { owner } = portal.clients;
    const ownerId = portal.profileIds.owner;
    const first = (await owner.action(action("storage:getGameImageUploadUrl"), { gameId, kind: "logo", fileName: "l.png", contentType: "image/png" })) as Slot;
    await fetch(first.uploadUrl, { method: "PUT", headers: { "content-type": "image/png" }, body: new Uint8Array([1, 2, 3]) });
    await owner.mutation(mutation("games:setGameImage"), { gameId, field: "logoUrl", storageKey: first.storageKey });
    const second = ownUploadKey(gameId, ownerId, "logo", "second.png");
    const { previousKey } = (await owner.mutation(mutation("games:setGameImage"), { gameId, field: "logoUrl", storageKey: second })) as { previousKey?: string };
    assert.equal(previousKey, first.storageKey);
    await owner.action(action("storage:deleteObject"), { gameId, storageKey: first.storageKey });
    assert.equal(platform.content.stat(first.storageKey), undefined);
  });
});
