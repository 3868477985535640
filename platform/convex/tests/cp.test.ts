// The points actions against the real points service, whose sessions come from the real auth service.
import assert from "node:assert/strict";
import fs from "node:fs";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import { ensureDemoAccounts } from "../../auth/demoAccounts.ts";
import { startPointsService, type PointsService } from "../../points/server.ts";
import { signPointsApiKey } from "../../shared/secrets.ts";
import { freePort, startTestSite, UI_ORIGIN, type TestSite } from "../../site/testing.ts";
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
    points = await startPointsService({
      port: await freePort(),
      dataDir: site.dataDir,
      siteUrl: site.url,
      jwtSecret: JWT_SECRET,
      trustedOrigins: [],
      log: () => {},
    });
    platform = await startTestPlatform({
      env: { POINTS_API_URL: points.url, POINTS_API_KEY: await signPointsApiKey(JWT_SECRET) },
    });
    const [player] = await ensureDemoAccounts(site.auth, site.dataDir, () => {});
    const password = fs.readFileSync(`${site.dataDir}/demo-accounts.txt`, "utf8").match(/player@talvo\.test\t(\S+)/)![1];
    const signIn = await fetch(`${site.url}/api/auth/sign-in/email`, {
      method: "POST",
      headers: { "content-type": "application/json", origin: UI_ORIGIN },
      body: JSON.stringify({ email: player.email, password }),
    });
    ({ token: sessionToken } = (await signIn.json()) as { token: string });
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
