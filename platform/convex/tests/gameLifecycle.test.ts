// A game's way from draft to the store: status transitions, what the store shows at each step, and
// a developer's uploaded build served to players byte for byte.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import type { ConvexHttpClient } from "convex/browser";
import { IN_REVIEW, NOT_EDITABLE } from "../model/gameAccess.ts";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";
import { listing, ownUploadKey, startPortal, type GameState, type Portal } from "./portal.fixture.ts";

const query = (name: string) => makeFunctionReference<"query">(name);
const mutation = (name: string) => makeFunctionReference<"mutation">(name);
const action = (name: string) => makeFunctionReference<"action">(name);

const NOT_IN_REVIEW = /not pending review/;
type Step = (portal: Portal, gameId: string) => Promise<unknown>;
const asOwner = (name: string, args: object = {}): Step => (portal, gameId) =>
  portal.clients.owner.mutation(mutation(name), { gameId, ...args });
const asAdmin = (name: string, args: object = {}): Step => (portal, gameId) =>
  portal.clients.admin.mutation(mutation(name), { gameId, ...args });

const STEPS: Record<string, Step> = {
  submit: asOwner("games:submitForReview"),
  approve: asAdmin("games:approveGame"),
  reject: asAdmin("games:rejectGame", { reason: "Blurry screenshots" }),
  edit: (portal, gameId) => portal.clients.owner.mutation(mutation("games:updateGame"), { gameId, ...listing() }),
  liveSettings: asOwner("games:updateApprovedGame", { price: 1 }),
  delete: asAdmin("games:deleteGame"),
  thumbnail: (portal, gameId) =>
    portal.clients.owner.mutation(mutation("games:setGameThumbnail"), { gameId, storageKey: ownUploadKey(gameId, portal.profileIds.owner, "thumbnail", "b.png") }),
};

/** From each status, each step: the status it leads to (null: the game is gone) or the refusal. */
const TRANSITIONS: [GameState, keyof typeof STEPS, GameState | null | string | RegExp][] = [
  ["draft", "submit", "pending_review"],
  ["pending_review", "submit", IN_REVIEW],
  ["approved", "submit", NOT_EDITABLE],
  ["rejected", "submit", "pending_review"],
  ["draft", "approve", NOT_IN_REVIEW],
  ["pending_review", "approve", "approved"],
  ["approved", "approve", NOT_IN_REVIEW],
  ["rejected", "approve", NOT_IN_REVIEW],
  ["draft", "reject", NOT_IN_REVIEW],
  ["pending_review", "reject", "rejected"],
  ["approved", "reject", NOT_IN_REVIEW],
  ["draft", "edit", "draft"],
  ["pending_review", "edit", IN_REVIEW],
  ["approved", "edit", NOT_EDITABLE],
  ["rejected", "edit", "rejected"],
  ["draft", "liveSettings", /Only a live game/],
  ["pending_review", "liveSettings", IN_REVIEW],
  ["approved", "liveSettings", "approved"],
  ["draft", "delete", null],
  ["pending_review", "delete", /Only drafts/],
  ["approved", "delete", /Only drafts/],
  ["rejected", "delete", /Only drafts/],
  ["pending_review", "thumbnail", IN_REVIEW],
  ["approved", "thumbnail", "approved"],
];

describe("game lifecycle", () => {
  let platform: TestPlatform;
  let portal: Portal;
  let player: ConvexHttpClient;

  before(async () => {
    platform = await startTestPlatform();
    portal = await startPortal(platform);
    player = portal.clients.player;
  });
  after(async () => await platform?.close());

  const statusOf = async (gameId: string) =>
    ((await portal.clients.admin.query(query("games:getGame"), { gameId })) as { status: string } | null)?.status ?? null;
  /** Whether the store shows the game: its page, a search for it and the newest list. */
  const inStore = async (gameId: string) => {
    const seen = (await player.query(query("games:getGame"), { gameId })) as { title: string } | null;
    const title = ((await portal.clients.admin.query(query("games:getGame"), { gameId })) as { title: string } | null)?.title;
    const browse = async (args: object) =>
      ((await player.query(query("games:browse"), { paginationOpts: { numItems: 100, cursor: null }, ...args })) as { page: { _id: string }[] }).page.some(
        (game) => game._id === gameId,
      );
    const found = [seen !== null, title !== undefined && (await browse({ search: title })), await browse({ sort: "new" })];
    assert.ok(found.every((value) => value === found[0]), `the store's reads agree on ${gameId}: ${found}`);
    return found[0];
  };

  test("status transitions", async () => {
    for (const [from, step, outcome] of TRANSITIONS) {
      const gameId = await portal.gameIn(from);
      const label = `${step} from ${from}`;
      if (outcome === null || (typeof outcome === "string" && /^[a-z_]+$/.test(outcome))) {
        await STEPS[step](portal, gameId);
        assert.equal(await statusOf(gameId), outcome, label);
      } else {
        const refusal = await rejection(STEPS[step](portal, gameId));
        if (outcome instanceof RegExp) assert.match(refusal, outcome, label);
        else assert.equal(refusal, outcome, label);
        assert.equal(await statusOf(gameId), from, `${label} leaves the game as it was`);
      }
      assert.equal(await inStore(gameId), (await statusOf(gameId)) === "approved", `${label}: the store shows live games only`);
    }
  });

  test("an incomplete listing is not submitted and a rejection needs a reason", async () => {
    const draft = (await portal.clients.owner.mutation(mutation("games:createGame"), listing())) as string;
    assert.match(await rejection(STEPS.submit(portal, draft)), /not complete/);
    const inReview = await portal.gameIn("pending_review");
    assert.match(await rejection(asAdmin("games:rejectGame", { reason: "   " })(portal, inReview)), /Provide a rejection reason/);
    const released = await portal.clients.owner.mutation(mutation("games:createGame"), listing({ releaseStatus: "released" }));
    await STEPS.thumbnail(portal, released as string);
    assert.match(await rejection(STEPS.submit(portal, released as string)), /not complete/, "a released title needs its builds");
  });

  test("a developer's Linux build is what players download once the game is approved", async () => {
    const { owner, admin, otherDeveloper } = portal.clients;
    const gameId = (await owner.mutation(
      mutation("games:createGame"),
      listing({ releaseStatus: "released", price: 0, platforms: { windows: false, macos: false, android: false, ios: false } }),
    )) as string;
    const bytes = Buffer.from(Array.from({ length: 200_000 }, (_, i) => (i * 31) % 251));
    const sha256 = createHash("sha256").update(bytes).digest("hex");
    const slot = (await owner.action(action("storage:getBuildUploadUrl"), {
      gameId,
      platform: "linux",
      version: "1.2.0",
      fileName: "../../evil name.zip",
      contentType: "application/zip",
    })) as { uploadUrl: string; storageKey: string };
    assert.ok(slot.storageKey.startsWith(`games/${gameId}/${portal.profileIds.owner}/builds/`), "the store names the key");
    assert.ok(!slot.storageKey.includes("evil") && !slot.storageKey.includes(".."));

    const wrongType = await fetch(slot.uploadUrl, { method: "PUT", headers: { "content-type": "text/html" }, body: bytes });
    assert.equal(wrongType.status, 415, "the slot takes its own content type only");
    const upload = await fetch(slot.uploadUrl, { method: "PUT", headers: { "content-type": "application/zip" }, body: bytes });
    assert.equal(upload.status, 200);
    assert.equal(upload.headers.get("etag"), `"${sha256}"`);

    const build = {
      gameId,
      platform: "linux",
      version: "1.2.0",
      distribution: { kind: "hosted", storageKey: slot.storageKey },
      fileSize: bytes.length,
      installSize: bytes.length * 2,
      sha256,
      launchPath: "bin/game",
    };
    const othersGame = await portal.clients.otherDeveloper.mutation(mutation("games:createGame"), listing());
    assert.match(
      await rejection(otherDeveloper.mutation(mutation("games:addBuild"), { ...build, gameId: othersGame })),
      /not one of this game's uploads/,
      "another developer cannot publish this upload under their game",
    );
    await owner.mutation(mutation("games:addBuild"), build);
    await owner.mutation(mutation("games:setGameThumbnail"), {
      gameId,
      storageKey: ownUploadKey(gameId, portal.profileIds.owner, "thumbnail", "card.png"),
    });
    assert.match(
      await rejection(owner.action(action("storage:deleteObject"), { gameId, storageKey: slot.storageKey })),
      /still in use/,
      "a published build's file is not deleted",
    );
    await owner.mutation(mutation("games:submitForReview"), { gameId });
    assert.equal(await inStore(gameId), false);
    await admin.mutation(mutation("games:approveGame"), { gameId });
    assert.equal(await inStore(gameId), true);

    const platformsSearch = (await player.query(query("games:browse"), {
      paginationOpts: { numItems: 100, cursor: null },
      sort: "new",
      platforms: ["linux"],
    })) as { page: { _id: string }[] };
    assert.ok(platformsSearch.page.some((game) => game._id === gameId), "the Linux build lists the game under Linux");

    await player.mutation(mutation("purchases:purchaseGame"), { gameId });
    const playable = (await player.query(query("libraryEntries:getPlayableInfo"), { gameId, platform: "linux" })) as {
      build: { distribution: { storageKey: string }; sha256: string; fileSize: number };
    };
    assert.equal(playable.build.sha256, sha256);
    assert.equal(playable.build.fileSize, bytes.length);
    // Players' programs download from the asset address: the site's `/storage/o/` and the key.
    const downloadUrl = `${platform.siteUrl}/storage/o/${playable.build.distribution.storageKey}`;
    const download = Buffer.from(await (await fetch(downloadUrl)).arrayBuffer());
    assert.equal(createHash("sha256").update(download).digest("hex"), sha256, "players get exactly the uploaded bytes");
  });
});
