// Developer access requests and the figures of the developer and administration overviews.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";
import { listing, startPortal, type Portal } from "./portal.fixture.ts";

const query = (name: string) => makeFunctionReference<"query">(name);
const mutation = (name: string) => makeFunctionReference<"mutation">(name);

describe("developer requests and figures", () => {
  let platform: TestPlatform;
  let portal: Portal;

  before(async () => {
    platform = await startTestPlatform();
    portal = await startPortal(platform);
  });
  after(async () => await platform?.close());

  test("a request is checked, listed for administrators, and decided into the requester's role", async () => {
    const applicant = await platform.signIn("applicant", { name: "Appl" });
    const { admin } = portal.clients;
    const myRequest = async () => (await applicant.query(query("developers:getMyDeveloperRequest"), {})) as { _id: string; status: string } | null;
    const role = async () => ((await applicant.query(query("users:getMe"), {})) as { role: string }).role;
    assert.equal(await myRequest(), null);

    const invalid: [object, RegExp][] = [
      [{ organizationName: "  ", country: "Finland" }, /Organization name is required/],
      [{ organizationName: "Studio", country: "" }, /select your country/],
      [{ organizationName: "x".repeat(121), country: "Finland" }, /longer than 120/],
    ];
    for (const [args, refusal] of invalid) {
      assert.match(await rejection(applicant.mutation(mutation("developers:requestDeveloper"), args)), refusal);
    }
    await applicant.mutation(mutation("developers:requestDeveloper"), { organizationName: "  Pine Games ", country: "Finland" });
    assert.match(
      await rejection(applicant.mutation(mutation("developers:requestDeveloper"), { organizationName: "Again", country: "Finland" })),
      /already under review/,
    );
    const rows = (await admin.query(query("developers:listDevelopers"), {})) as {
      _id: string;
      organizationName: string;
      status: string;
      requester?: { email: string; nickname: string };
    }[];
    const row = rows.find((entry) => entry.requester?.email === "applicant@example.test");
    assert.equal(row?.organizationName, "Pine Games");
    assert.equal(row?.status, "pending");
    assert.equal(row?.requester?.nickname, "Appl");

    await admin.mutation(mutation("developers:approveDeveloper"), { requestId: row!._id });
    assert.equal((await myRequest())?.status, "approved");
    assert.equal(await role(), "developer", "the role takes effect at once");
    await applicant.mutation(mutation("games:createGame"), listing());

    await admin.mutation(mutation("developers:denyDeveloper"), { requestId: row!._id });
    assert.equal(await role(), "user", "a denial takes the role back");
    assert.match(await rejection(applicant.mutation(mutation("games:createGame"), listing())), /Only developers/);
    await applicant.mutation(mutation("developers:requestDeveloper"), { organizationName: "Pine Games Oy", country: "Finland" });
    assert.equal((await myRequest())?.status, "pending", "a denied requester may ask again");
  });

  test("a developer's figures count their own games; the admin's count the platform", async () => {
    const { owner, player, admin } = portal.clients;
    const before = (await admin.query(query("adminAnalytics:getAdminStats"), {})) as { games: Record<string, number> };
    const free = (await owner.mutation(mutation("games:createGame"), listing({ price: 0, releaseStatus: "upcoming", earlyAccess: true }))) as string;
    await portal.clients.owner.mutation(mutation("games:setGameThumbnail"), {
      gameId: free,
      storageKey: `games/${free}/${portal.profileIds.owner}/thumbnail/t.png`,
    });
    await owner.mutation(mutation("games:submitForReview"), { gameId: free });
    await admin.mutation(mutation("games:approveGame"), { gameId: free });
    await portal.gameIn("rejected");
    await player.mutation(mutation("purchases:purchaseGame"), { gameId: free });
    await (await platform.signIn("wisher")).mutation(mutation("wishlists:toggleWishlist"), { gameId: free });
    await player.mutation(mutation("libraryEntries:recordPlaySession"), { gameId: free, startedAt: Date.now() - 600_000, seconds: 540 });

    const stats = (await owner.query(query("developerAnalytics:getDeveloperStats"), {})) as {
      summary: Record<string, number>;
      statusCounts: Record<string, number>;
      games: { gameId: string; downloads: number; wishlists: number; playtimeSeconds: number; revenue: number }[];
    };
    const row = stats.games.find((game) => game.gameId === free);
    assert.deepEqual(
      { downloads: row?.downloads, wishlists: row?.wishlists, playtimeSeconds: row?.playtimeSeconds, revenue: row?.revenue },
      { downloads: 1, wishlists: 1, playtimeSeconds: 540, revenue: 0 },
    );
    assert.equal(stats.summary.totalGames, stats.games.length);
    assert.equal(stats.summary.totalDownloads, stats.games.reduce((sum, game) => sum + game.downloads, 0));
    assert.ok(stats.statusCounts.approved >= 1 && stats.statusCounts.rejected >= 1);
    const otherStats = (await portal.clients.otherDeveloper.query(query("developerAnalytics:getDeveloperStats"), {})) as { games: { gameId: string }[] };
    assert.ok(!otherStats.games.some((game) => game.gameId === free), "another developer's figures leave the game out");

    const after = (await admin.query(query("adminAnalytics:getAdminStats"), {})) as { games: Record<string, number>; users: Record<string, number> };
    assert.equal(after.games.total - before.games.total, 2);
    assert.equal(after.games.approved - before.games.approved, 1);
    assert.equal(after.games.rejected - before.games.rejected, 1);
    assert.ok(after.users.developers >= 2);
  });
});
