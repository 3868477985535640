// Paging through the store with cursors: games with equal sort keys each come once, and a game whose
// price changes between two pages moves without upsetting the rest.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import { game, seedFixture, STUDIO_USER } from "./catalogue.fixture.ts";
import { startTestPlatform, type TestPlatform } from "./backend.harness.ts";

const browse = makeFunctionReference<"query">("games:browse");
const updateApprovedGame = makeFunctionReference<"mutation">("games:updateApprovedGame");

// Twelve games alike in title and price: only their listing order tells them apart.
const TWINS = Array.from({ length: 12 }, (_, i) => game(`twin-${i + 1}`, { title: "Twin Title", price: 999 }));

describe("browse cursors", () => {
  let platform: TestPlatform;
  let ids: Record<string, string>;

  before(async () => {
    platform = await startTestPlatform();
    ids = await seedFixture(platform.backend, TWINS);
  });
  after(async () => await platform?.close());

  async function page(args: object, cursor: string | null, numItems: number) {
    return (await platform.anonymous().query(browse, { ...args, paginationOpts: { cursor, numItems } })) as {
      page: { slug: string }[];
      isDone: boolean;
      continueCursor: string;
    };
  }

  async function pagesFrom(args: object, cursor: string | null, numItems: number): Promise<string[]> {
    const slugs: string[] = [];
    for (;;) {
      const result = await page(args, cursor, numItems);
      slugs.push(...result.page.map((entry) => entry.slug));
      if (result.isDone) return slugs;
      cursor = result.continueCursor;
    }
  }

  test("equal titles and prices page once each, in listing order", async () => {
    for (const sort of ["alphabetical", "price_asc", "price_desc"]) {
      const twins = (await pagesFrom({ sort }, null, 5)).filter((slug) => slug.startsWith("twin-"));
      assert.deepEqual(twins, TWINS.map((twin) => twin.slug), sort);
    }
  });

  test("a game repriced between pages moves; the pages go on from where they were", async () => {
    const args = { sort: "price_asc" };
    const first = await page(args, null, 8);
    const seen = first.page.map((entry) => entry.slug);
    const last = seen.at(-1)!;
    const owner = await platform.signIn(STUDIO_USER);
    // One game on the first page becomes the dearest, one not yet shown the cheapest.
    const raised = seen.find((slug) => slug !== last && slug.startsWith("twin-"))!;
    const later = (await pagesFrom(args, null, 100)).filter((slug) => !seen.includes(slug));
    const lowered = later.find((slug) => slug.startsWith("twin-"))!;
    await owner.mutation(updateApprovedGame, { gameId: ids[raised], price: 99_999 });
    await owner.mutation(updateApprovedGame, { gameId: ids[lowered], price: 0 });

    const now = await pagesFrom(args, null, 100);
    assert.equal(now.at(-1), raised);
    assert.ok(now.indexOf(lowered) < now.indexOf(last));
    assert.deepEqual(await pagesFrom(args, first.continueCursor, 8), now.slice(now.indexOf(last) + 1));
  });
});
