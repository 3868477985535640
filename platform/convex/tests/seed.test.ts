// The demo seed refuses shopper activity the store itself would never have let happen, and then
// writes nothing at all: not the catalogue, not a profile.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";
import { seedFixture } from "./catalogue.fixture.ts";

const DAY_MS = 24 * 60 * 60 * 1000;

function shopper(activity: [action: string, slug: string, daysAgo: number][]) {
  return {
    authUserId: "seed:shopper-tester",
    email: "tester@shoppers.talvo.invalid",
    identifier: "tester",
    nickname: "Tester",
    bio: "Made up.",
    activity: activity.map(([action, slug, daysAgo]) => ({ action, slug, at: Date.now() - daysAgo * DAY_MS })),
  };
}

describe("demo shoppers in the seed", () => {
  let platform: TestPlatform;

  before(async () => (platform = await startTestPlatform()));
  after(async () => await platform?.close());

  test("activity the store would refuse stops the seed before it writes anything", async () => {
    const cases: [activity: [string, string, number][], refusal: RegExp][] = [
      [[["card", "free-linux", 1]], /tester cannot get \(card\) free-linux then: it is free/],
      [[["free", "paid-epic", 1]], /cannot get \(free\) paid-epic then: it has a price/],
      [[["talvo", "mobile-puzzle", 1]], /it has no TALVO price/],
      [[["free", "upcoming-free", 1]], /it is not out yet/],
      // Released two days ago, so not bought five days ago.
      [[["free", "free-linux", 5]], /cannot get \(free\) free-linux then: it is not out yet/],
      // Taken in time order, whatever the list's order.
      [[["wishlist", "paid-epic", 1], ["card", "paid-epic", 3]], /cannot wishlist paid-epic then: they own it already/],
      [[["wishlist", "mobile-puzzle", 3], ["wishlist", "mobile-puzzle", 1]], /it is on their wishlist already/],
      [[["card", "no-such-game", 1]], /tester's game no-such-game is not in the catalogue/],
    ];
    for (const [activity, refusal] of cases) {
      assert.match(await rejection(seedFixture(platform.backend, [], [shopper(activity)])), refusal, JSON.stringify(activity));
      assert.equal(await platform.backend.runQuery("seed:isEmpty"), true, JSON.stringify(activity));
      assert.equal(await platform.backend.runQuery("users:profileByAuthUserId", { authUserId: "seed:shopper-tester" }), null);
    }
  });

  test("early access can be bought before its release", async () => {
    await seedFixture(platform.backend, [], [shopper([["card", "early-paid", 2], ["free", "free-linux", 1]])]);
    const tester = await platform.clientFor("seed:shopper-tester");
    assert.equal((await tester.query(makeFunctionReference<"query">("purchases:listMyOwnedIds"), {})).length, 2);
  });
});
