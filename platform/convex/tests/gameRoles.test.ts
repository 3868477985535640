// Who may call each developer and administration function: every function against a guest, a
// player, the game's developer, another developer and an administrator.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import type { ConvexHttpClient } from "convex/browser";
import { SIGNED_OUT_MESSAGE } from "../functions.ts";
import { ADMINS_ONLY, DEVELOPERS_ONLY, NOT_YOUR_GAME } from "../model/gameAccess.ts";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";
import { ACTORS, listing, ownUploadKey, startPortal, type Actor, type GameState, type Portal } from "./portal.fixture.ts";

const query = (name: string) => makeFunctionReference<"query">(name);
const mutation = (name: string) => makeFunctionReference<"mutation">(name);
const action = (name: string) => makeFunctionReference<"action">(name);

const CLUB_OWNERS_ONLY = "Only the game's developer can create its club.";

/** Who a function lets through; the others get the refusal for their role. */
// "liveBuilds": a live game's builds, which administrators may replace as well as its developer.
type Audience = "owner" | "admin" | "developers" | "ownerOrAdmin" | "liveBuilds";

function refusalFor(audience: Audience, actor: Actor): string | null {
  if (actor === "guest") return SIGNED_OUT_MESSAGE;
  switch (audience) {
    case "owner":
      return actor === "owner" ? null : actor === "player" ? DEVELOPERS_ONLY : NOT_YOUR_GAME;
    case "admin":
      return actor === "admin" ? null : ADMINS_ONLY;
    case "developers":
      return actor === "player" ? DEVELOPERS_ONLY : null;
    case "ownerOrAdmin":
      return actor === "owner" || actor === "admin" ? null : CLUB_OWNERS_ONLY;
    case "liveBuilds":
      return actor === "owner" || actor === "admin" ? null : actor === "player" ? DEVELOPERS_ONLY : NOT_YOUR_GAME;
  }
}

interface Target {
  gameId: string;
  itemId?: string;
}

interface Row {
  name: string;
  audience: Audience;
  state: GameState;
  /** Makes what the call acts on besides the game (a build, a media item, an achievement). */
  item?: (portal: Portal, gameId: string) => Promise<string>;
  call: (client: ConvexHttpClient, target: Target, callerId: string) => Promise<unknown>;
}

const page = { paginationOpts: { numItems: 20, cursor: null } };
const build = (gameId: string, profileId: string) => ({
  gameId,
  platform: "windows",
  version: "1.0.0",
  distribution: { kind: "hosted", storageKey: ownUploadKey(gameId, profileId, "builds", "game.zip") },
  fileSize: 10,
  installSize: 20,
  sha256: "e".repeat(64),
  launchPath: "Game.exe",
});
const ownerMakes = (name: string, args: (gameId: string, ownerId: string) => object) => async (portal: Portal, gameId: string) =>
  (await portal.clients.owner.mutation(mutation(name), args(gameId, portal.profileIds.owner))) as string;
const firstMedia = async (portal: Portal, gameId: string) => {
  await portal.clients.owner.mutation(mutation("games:addMedia"), {
    gameId,
    kind: "image",
    role: "screenshot",
    storageKey: ownUploadKey(gameId, portal.profileIds.owner, "media", "shot.png"),
    mimeType: "image/png",
    fileSize: 100,
  });
  const game = (await portal.clients.owner.query(query("games:getGame"), { gameId })) as { media: { _id: string }[] };
  return game.media[0]._id;
};

const ROWS: Row[] = [
  { name: "games:updateGame", audience: "owner", state: "draft", call: (c, { gameId }) => c.mutation(mutation("games:updateGame"), { gameId, ...listing() }) },
  {
    name: "games:updateApprovedGame",
    audience: "owner",
    state: "approved",
    call: (c, { gameId }) => c.mutation(mutation("games:updateApprovedGame"), { gameId, price: 499 }),
  },
  {
    name: "games:submitForReview",
    audience: "owner",
    state: "draft",
    item: ownerMakes("games:setGameThumbnail", (gameId, ownerId) => ({ gameId, storageKey: ownUploadKey(gameId, ownerId, "thumbnail", "t.png") })),
    call: (c, { gameId }) => c.mutation(mutation("games:submitForReview"), { gameId }),
  },
  {
    name: "games:setGameThumbnail",
    audience: "owner",
    state: "draft",
    call: (c, { gameId }, callerId) => c.mutation(mutation("games:setGameThumbnail"), { gameId, storageKey: ownUploadKey(gameId, callerId, "thumbnail", "t.png") }),
  },
  { name: "games:removeGameThumbnail", audience: "owner", state: "draft", call: (c, { gameId }) => c.mutation(mutation("games:removeGameThumbnail"), { gameId }) },
  {
    name: "games:setGameImage",
    audience: "owner",
    state: "approved",
    call: (c, { gameId }, callerId) =>
      c.mutation(mutation("games:setGameImage"), { gameId, field: "logoUrl", storageKey: ownUploadKey(gameId, callerId, "logo", "l.png") }),
  },
  { name: "games:removeGameImage", audience: "owner", state: "draft", call: (c, { gameId }) => c.mutation(mutation("games:removeGameImage"), { gameId, field: "bannerImageUrl" }) },
  {
    name: "games:addMedia",
    audience: "owner",
    state: "draft",
    call: (c, { gameId }, callerId) =>
      c.mutation(mutation("games:addMedia"), {
        gameId,
        kind: "video",
        role: "trailer",
        storageKey: ownUploadKey(gameId, callerId, "media", "trailer.mp4"),
        mimeType: "video/mp4",
        fileSize: 1000,
        duration: 30,
      }),
  },
  { name: "games:removeMedia", audience: "owner", state: "draft", item: firstMedia, call: (c, { itemId }) => c.mutation(mutation("games:removeMedia"), { mediaId: itemId }) },
  {
    name: "games:reorderMedia",
    audience: "owner",
    state: "draft",
    item: firstMedia,
    call: (c, { gameId, itemId }) => c.mutation(mutation("games:reorderMedia"), { gameId, orderedIds: [itemId] }),
  },
  { name: "games:addBuild", audience: "owner", state: "draft", call: (c, { gameId }, callerId) => c.mutation(mutation("games:addBuild"), build(gameId, callerId)) },
  { name: "games:addBuild", audience: "liveBuilds", state: "approved", call: (c, { gameId }, callerId) => c.mutation(mutation("games:addBuild"), build(gameId, callerId)) },
  {
    name: "games:removeBuild",
    audience: "liveBuilds",
    state: "approved",
    item: ownerMakes("games:addBuild", build),
    call: (c, { itemId }) => c.mutation(mutation("games:removeBuild"), { buildId: itemId }),
  },
  {
    name: "achievements:addAchievement",
    audience: "owner",
    state: "draft",
    call: (c, { gameId }) => c.mutation(mutation("achievements:addAchievement"), { gameId, name: "First Blood", description: "", reward: "" }),
  },
  {
    name: "achievements:updateAchievement",
    audience: "owner",
    state: "rejected",
    item: ownerMakes("achievements:addAchievement", (gameId) => ({ gameId, name: "A", description: "", reward: "" })),
    call: (c, { itemId }) => c.mutation(mutation("achievements:updateAchievement"), { achievementId: itemId, name: "B", description: "", reward: "" }),
  },
  {
    name: "achievements:removeAchievement",
    audience: "owner",
    state: "draft",
    item: ownerMakes("achievements:addAchievement", (gameId) => ({ gameId, name: "A", description: "", reward: "" })),
    call: (c, { itemId }) => c.mutation(mutation("achievements:removeAchievement"), { achievementId: itemId }),
  },
  ...[
    ["storage:getThumbnailUploadUrl", {}],
    ["storage:getGameImageUploadUrl", { kind: "banner" }],
    ["storage:getMediaUploadUrl", {}],
    ["storage:getAchievementThumbnailUploadUrl", {}],
  ].map(
    ([name, extra]): Row => ({
      name: name as string,
      audience: "owner",
      state: "draft",
      call: (c, { gameId }) => c.action(action(name as string), { gameId, fileName: "a.png", contentType: "image/png", ...(extra as object) }),
    }),
  ),
  {
    name: "storage:getBuildUploadUrl",
    audience: "owner",
    state: "approved",
    call: (c, { gameId }) =>
      c.action(action("storage:getBuildUploadUrl"), { gameId, platform: "linux", version: "2.0", fileName: "g.zip", contentType: "application/zip" }),
  },
  {
    name: "storage:deleteObject",
    audience: "owner",
    state: "draft",
    call: (c, { gameId }, callerId) => c.action(action("storage:deleteObject"), { gameId, storageKey: ownUploadKey(gameId, callerId, "media", "gone.png") }),
  },
  { name: "club:createGameClub", audience: "ownerOrAdmin", state: "approved", call: (c, { gameId }) => c.mutation(mutation("club:createGameClub"), { gameId }) },
  { name: "games:getMyGamesPaginated", audience: "developers", state: "draft", call: (c) => c.query(query("games:getMyGamesPaginated"), page) },
  { name: "developerAnalytics:getDeveloperStats", audience: "developers", state: "draft", call: (c) => c.query(query("developerAnalytics:getDeveloperStats"), {}) },
  { name: "games:approveGame", audience: "admin", state: "pending_review", call: (c, { gameId }) => c.mutation(mutation("games:approveGame"), { gameId }) },
  { name: "games:rejectGame", audience: "admin", state: "pending_review", call: (c, { gameId }) => c.mutation(mutation("games:rejectGame"), { gameId, reason: "No" }) },
  { name: "games:deleteGame", audience: "admin", state: "draft", call: (c, { gameId }) => c.mutation(mutation("games:deleteGame"), { gameId }) },
  ...["featuredGames:addFeatured", "featuredGames:removeFeatured", "promotedGames:addPromoted", "promotedGames:removePromoted"].map(
    (name): Row => ({ name, audience: "admin", state: "approved", call: (c, { gameId }) => c.mutation(mutation(name), { gameId }) }),
  ),
  ...["featuredGames:listFeaturedAdmin", "promotedGames:listPromotedAdmin", "adminAnalytics:getAdminStats", "developers:listDevelopers"].map(
    (name): Row => ({ name, audience: "admin", state: "draft", call: (c) => c.query(query(name), {}) }),
  ),
  { name: "games:adminListGames", audience: "admin", state: "draft", call: (c) => c.query(query("games:adminListGames"), { ...page, search: "x" }) },
  { name: "games:listPendingReview", audience: "admin", state: "draft", call: (c) => c.query(query("games:listPendingReview"), page) },
];

describe("developer and administration roles", () => {
  let platform: TestPlatform;
  let portal: Portal;

  before(async () => {
    platform = await startTestPlatform();
    portal = await startPortal(platform);
  });
  after(async () => await platform?.close());

  test("each function admits exactly its audience", async () => {
    for (const row of ROWS) {
      // A refused call changes nothing, so the refusals share one game; an admitted caller gets a
      // fresh one in the state the row asks for.
      const gameId = await portal.gameIn(row.state);
      const shared = { gameId, itemId: row.item ? await row.item(portal, gameId) : undefined };
      for (const actor of ACTORS) {
        const admitted = refusalFor(row.audience, actor) === null;
        const freshGameId = admitted ? await portal.gameIn(row.state) : gameId;
        const target = admitted ? { gameId: freshGameId, itemId: row.item ? await row.item(portal, freshGameId) : undefined } : shared;
        const call = row.call(portal.clients[actor], target, portal.profileIds[actor] ?? "none");
        const refusal = refusalFor(row.audience, actor);
        if (refusal === null) await call;
        else assert.equal(await rejection(call), refusal, `${row.name} as ${actor}`);
      }
    }
  });
});
