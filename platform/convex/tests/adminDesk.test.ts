// The administration side: the catalogue's search, filters, orders and pages, the review queue,
// curation of the store's rows, and deleting drafts with their files.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import type { ConvexHttpClient } from "convex/browser";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";
import { listing, ownUploadKey, startPortal, type Portal } from "./portal.fixture.ts";

const query = (name: string) => makeFunctionReference<"query">(name);
const mutation = (name: string) => makeFunctionReference<"mutation">(name);
const action = (name: string) => makeFunctionReference<"action">(name);

type Row = { _id: string; title: string; status: string; price: number };

describe("administration", () => {
  let platform: TestPlatform;
  let portal: Portal;
  let admin: ConvexHttpClient;

  before(async () => {
    platform = await startTestPlatform();
    portal = await startPortal(platform);
    admin = portal.clients.admin;
  });
  after(async () => await platform?.close());

  /** A live game of the owner with the given listing fields. */
  async function liveGame(fields: Record<string, unknown>): Promise<string> {
    const { owner } = portal.clients;
    const gameId = (await owner.mutation(mutation("games:createGame"), listing(fields))) as string;
    await owner.mutation(mutation("games:setGameThumbnail"), { gameId, storageKey: ownUploadKey(gameId, portal.profileIds.owner, "thumbnail", "t.png") });
    await owner.mutation(mutation("games:submitForReview"), { gameId });
    await admin.mutation(mutation("games:approveGame"), { gameId });
    return gameId;
  }

  test("the catalogue searches, filters, orders and pages every game", async () => {
    const zeta = await liveGame({ title: "Zeta Racer", genres: ["Racing"], price: 2500 });
    const alpha = await liveGame({ title: "Alpha Quest", genres: ["RPG"], price: 500, platforms: { windows: false, macos: true, android: false, ios: false } });
    const mid = await liveGame({ title: "Middle Run", genres: ["RPG", "Racing"], price: 1500, developer: "Zephyr Works" });
    const draft = (await portal.clients.owner.mutation(mutation("games:createGame"), listing({ title: "Zebra Draft" }))) as string;
    const titles = async (args: object, numItems = 50) =>
      ((await admin.query(query("games:adminListGames"), { paginationOpts: { numItems, cursor: null }, ...args })) as { page: Row[] }).page.map(
        (row) => row._id,
      );
    const cases: [object, string[]][] = [
      [{ status: "approved", sort: "alphabetical" }, [alpha, mid, zeta]],
      [{ status: "approved", sort: "price_desc" }, [zeta, mid, alpha]],
      [{ status: "approved", sort: "price_asc" }, [alpha, mid, zeta]],
      [{ status: "approved" }, [mid, alpha, zeta]],
      [{ search: "ZE" }, [draft, mid, zeta]],
      [{ search: "zeta" }, [zeta]],
      [{ status: "approved", genres: ["RPG", "Racing"] }, [mid]],
      [{ status: "approved", platforms: ["macos"] }, [alpha]],
      [{ status: "draft", search: "zebra" }, [draft]],
    ];
    for (const [args, expected] of cases) assert.deepEqual(await titles(args), expected, JSON.stringify(args));

    const first = (await admin.query(query("games:adminListGames"), { paginationOpts: { numItems: 2, cursor: null }, status: "approved" })) as {
      page: Row[];
      isDone: boolean;
      continueCursor: string;
    };
    assert.equal(first.isDone, false);
    const second = (await admin.query(query("games:adminListGames"), {
      paginationOpts: { numItems: 2, cursor: first.continueCursor },
      status: "approved",
    })) as { page: Row[]; isDone: boolean };
    assert.deepEqual([...first.page, ...second.page].map((row) => row._id), [mid, alpha, zeta]);
    assert.equal(second.isDone, true);
    const row = first.page[0] as Row & { downloadCount: number; purchaseCount: number; slug: string };
    assert.equal(row.downloadCount, 0);
    assert.equal(row.purchaseCount, 0);
  });

  test("the review queue lists games in review, longest waiting first", async () => {
    const first = await portal.gameIn("pending_review");
    const second = await portal.gameIn("pending_review");
    const queue = async () =>
      ((await admin.query(query("games:listPendingReview"), { paginationOpts: { numItems: 20, cursor: null } })) as { page: { _id: string; submittedAt: number }[] }).page;
    assert.deepEqual((await queue()).map((entry) => entry._id), [first, second]);
    await admin.mutation(mutation("games:approveGame"), { gameId: first });
    assert.deepEqual((await queue()).map((entry) => entry._id), [second]);
    assert.ok((await queue())[0].submittedAt > 0);
  });

  test("curated rows take live games once and give them back on removal", async () => {
    const live = await portal.gameIn("approved");
    const draft = await portal.gameIn("draft");
    for (const [module, noun, idField] of [["featuredGames", "Featured", "featuredId"], ["promotedGames", "Promoted", "promotedId"]]) {
      const adminRow = async () => (await admin.query(query(`${module}:list${noun}Admin`), {})) as Record<string, unknown>[];
      const storeRow = async () => ((await portal.clients.player.query(query(`${module}:list${noun}`), {})) as { game: { _id: string } }[]).map((entry) => entry.game._id);
      assert.match(await rejection(admin.mutation(mutation(`${module}:add${noun}`), { gameId: draft })), /Only live games/);
      await admin.mutation(mutation(`${module}:add${noun}`), { gameId: live });
      await admin.mutation(mutation(`${module}:add${noun}`), { gameId: live });
      const entries = await adminRow();
      assert.equal(entries.length, 1, `${module} holds the game once`);
      assert.equal((entries[0].game as { _id: string })._id, live);
      assert.ok(typeof entries[0][idField] === "string" && typeof entries[0].addedAt === "number");
      assert.deepEqual(await storeRow(), [live]);
      await admin.mutation(mutation(`${module}:remove${noun}`), { gameId: live });
      assert.deepEqual(await adminRow(), []);
      assert.deepEqual(await storeRow(), []);
    }
  });

  test("deleting a draft removes its records and its files", async () => {
    const { owner } = portal.clients;
    const gameId = await portal.gameIn("draft");
    const slot = (await owner.action(action("storage:getMediaUploadUrl"), { gameId, fileName: "s.png", contentType: "image/png" })) as {
      uploadUrl: string;
      storageKey: string;
    };
    await fetch(slot.uploadUrl, { method: "PUT", headers: { "content-type": "image/png" }, body: new Uint8Array([1, 2, 3]) });
    await owner.mutation(mutation("games:addMedia"), { gameId, kind: "image", role: "screenshot", storageKey: slot.storageKey, mimeType: "image/png", fileSize: 3 });
    await owner.mutation(mutation("achievements:addAchievement"), { gameId, name: "Win", description: "", reward: "" });

    await admin.mutation(mutation("games:deleteGame"), { gameId });
    assert.equal(await admin.query(query("games:getGame"), { gameId }), null);
    assert.deepEqual(await owner.query(query("achievements:listForGame"), { gameId }), []);
    // The files go in a job after the deletion commits.
    for (let wait = 0; wait < 1200 && platform.content.stat(slot.storageKey) !== undefined; wait++) {
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
    assert.equal(platform.content.stat(slot.storageKey), undefined);
  });
});
