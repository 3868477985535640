import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import Database from "better-sqlite3";
import { signPointsApiKey } from "../shared/secrets.ts";
import { startTestSite, type TestSite } from "../site/testing.ts";
import { PointsLedger, POINTS_LIMIT } from "./ledger.ts";
import type { PointsService } from "./server.ts";
import { signInDemoPlayer, startTestPointsService } from "./testing.ts";

const JWT_SECRET = "points-test-secret";
let site: TestSite;
let points: PointsService;
let apiKey: string;
let sessionToken: string;
let userId: string;

before(async () => {
  site = await startTestSite();
  points = await startTestPointsService(site, { jwtSecret: JWT_SECRET, trustedOrigins: [] });
  apiKey = await signPointsApiKey(JWT_SECRET);
  ({ sessionToken, userId } = await signInDemoPlayer(site));
  points.ledger.record({ userId, type: "rewarded", amount: 1500, serviceName: "Talvo", description: "Welcome reward" });
  points.ledger.record({ userId, type: "used", amount: 200, serviceName: "Store", description: "Frame" });
});
after(async () => {
  await points.close();
  await site.close();
});

const get = (path: string, headers: Record<string, string>) => fetch(`${points.url}${path}`, { headers });

describe("points service", () => {
  test("user requests need a valid API key and a valid session", async () => {
    const forged = await signPointsApiKey("some other secret");
    const cases: [string, Record<string, string>, number, string?][] = [
      ["/user/get-cp", { "x-auth-token": "whatever" }, 401, "Invalid API key"],
      ["/user/get-cp", { authorization: `Bearer ${forged}`, "x-auth-token": sessionToken }, 401, "Invalid API key"],
      ["/user/get-cp", { authorization: `Bearer ${apiKey}` }, 401, "Missing session token"],
      ["/user/get-cp", { authorization: `Bearer ${apiKey}`, "x-auth-token": "not-a-session" }, 401, "Invalid or expired session"],
      ["/user/me", { authorization: `Bearer ${apiKey}`, "x-auth-token": "Bearer not-a-session" }, 401, "Invalid or expired session"],
      ["/post/club/c1/posts?limit=5", { authorization: `Bearer ${apiKey}` }, 401, "Invalid API key"],
      ["/post/club/c1/posts?limit=5", { "c-x-token": `Bearer ${apiKey}`, "x-auth-token": "Bearer nope" }, 401, "Invalid or expired session"],
      // This service runs without a backend: the club routes check their keys, then have no feed.
      ["/post/club/c1/posts?limit=5", { "c-x-token": `Bearer ${apiKey}` }, 503, "Club posts are not available"],
      ["/post/club/hot/c1", { "c-x-token": `Bearer ${apiKey}`, "x-auth-token": `Bearer ${sessionToken}` }, 503],
    ];
    for (const [path, headers, status, message] of cases) {
      const answer = await get(path, headers);
      const body = (await answer.json()) as { success: boolean; message?: string };
      assert.equal(answer.status, status, `${path} ${JSON.stringify(Object.keys(headers))}`);
      assert.equal(body.success, status === 200);
      if (message) assert.equal(body.message, message);
    }
  });

  test("answers in the envelope the UI reads", async () => {
    const summary = await get("/user/get-cp", { authorization: `Bearer ${apiKey}`, "x-auth-token": sessionToken, "content-type": "application/json" });
    assert.deepEqual(await summary.json(), {
      success: true,
      data: { userId, totalCpEarned: 1500, totalCpRedeemed: 200, availableCp: 1300 },
    });

    const page = (await (
      await get("/user/list-cp-transaction?page=2&limit=1", { authorization: `Bearer ${apiKey}`, "x-auth-token": sessionToken })
    ).json()) as any;
    assert.equal(page.total, 2);
    assert.equal(page.page, 2);
    assert.equal(page.limit, 1);
    assert.equal(page.totalPages, 2);
    assert.equal(page.data.length, 1);
    assert.deepEqual(Object.keys(page.data[0]).sort(), ["amount", "createdAt", "description", "id", "serviceName", "type"]);

    const me = (await (await get("/user/me", { authorization: `Bearer ${apiKey}`, "x-auth-token": `Bearer ${sessionToken}` })).json()) as any;
    assert.equal(me.data.email, "player@talvo.test");
  });

  test("the ledger keeps balances within the limit and never below zero", () => {
    const ledger = new PointsLedger(new Database(":memory:"));
    const cases: [string, "rewarded" | "used", number, number][] = [
      ["credit", "rewarded", 1000, 1000],
      ["debit beyond the balance is refused", "used", 1001, 0],
      ["debit", "used", 400, 400],
      ["credit stops at the limit", "rewarded", POINTS_LIMIT, POINTS_LIMIT - 600],
      ["nothing more once at the limit", "rewarded", 1, 0],
    ];
    for (const [name, type, amount, recorded] of cases) {
      assert.equal(ledger.record({ userId: "u", type, amount, serviceName: "s", description: name }), recorded, name);
    }
    assert.equal(ledger.summary("u").availableCp, POINTS_LIMIT);
  });
});
