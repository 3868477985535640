// The points actions against the real points service, whose sessions come from the real auth service.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import type { PointsService } from "../../points/server.ts";
import { signInDemoPlayer, startTestPointsService } from "../../points/testing.ts";
import { signPointsApiKey } from "../../shared/secrets.ts";
import { startTestSite, type TestSite } from "../../site/testing.ts";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";

const action = (name: string) => makeFunctionReference<"action">(name);
const JWT_SECRET = "points-secret-for-tests";

describe("points actions", () => {
  let site: TestSite;
  let points: PointsService;
  let platform: TestPlatform;
  let sessionToken: string;

  before(async () => {
    site = await startTestSite();
    points = await startTestPointsService(site, { jwtSecret: JWT_SECRET, trustedOrigins: [] });
    platform = await startTestPlatform({
      env: { POINTS_API_URL: points.url, POINTS_API_KEY: await signPointsApiKey(JWT_SECRET) },
    });
    const player = await signInDemoPlayer(site);
    sessionToken = player.sessionToken;
    points.ledger.record({ userId: player.userId, type: "rewarded", amount: 900, serviceName: "Talvo", description: "Welcome" });
    points.ledger.record({ userId: player.userId, type: "used", amount: 150, serviceName: "Store", description: "Badge" });
  });
  after(async () => {
    await platform?.close();
    await points?.close();
    await site?.close();
  });

  test("read the caller's summary and history through the points service", async () => {
    const client = await platform.signIn("points-player");
    const summary = await client.action(action("cp:getUserCp"), { sessionToken });
    assert.equal(summary.success, true);
    assert.equal(summary.data.totalCpEarned - summary.data.totalCpRedeemed, 750);

    const page = await client.action(action("cp:listUserCpTransactions"), { sessionToken, page: 1, limit: 1 });
    assert.equal(page.total, 2);
    assert.equal(page.data.length, 1);
    assert.equal(page.limit, 1);

    assert.match(await rejection(client.action(action("cp:getUserCp"), { sessionToken: "not-a-session" })), /answered 401/);
    assert.match(await rejection(client.action(action("cp:listUserCpTransactions"), { sessionToken, page: 0, limit: 5 })), /Invalid page/);
  });
});
