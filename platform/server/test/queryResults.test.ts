// Query results reused between commits: a commit that writes into what a
// query read is seen by the next call, results stay per caller when the query
// asks who is calling, and an internal caller's result never reaches a client.
import assert from "node:assert/strict";
import { after, before, describe, mock, test } from "node:test";
import { ConvexHttpClient } from "convex/browser";
import { anyApi } from "convex/server";
import { startTestBackend, type TestBackend } from "./support/testBackend.ts";

const api = anyApi as any;

describe("query results between commits", () => {
  let t: TestBackend;
  const client = async (subject: string | null) => {
    const http = new ConvexHttpClient(t.backend.url, { logger: false } as never);
    if (subject) http.setAuth(await t.auth.sign({ sub: subject }));
    return http;
  };

  before(async () => {
    t = await startTestBackend();
  });
  after(() => t.close());

  test("each commit into what a query read is seen by its next call", async () => {
    const http = await client(null);
    const seen = [];
    for (let i = 0; i < 3; i++) {
      seen.push(await http.query(api.counters.get, { name: "fresh" }));
      await http.mutation(api.counters.increment, { name: "fresh" });
    }
    seen.push(await http.query(api.counters.get, { name: "fresh" }));
    assert.deepEqual(seen, [0, 1, 2, 3]);
  });

  test("a query that asks who is calling answers each caller with their own result", async () => {
    const callers = [null, "ann", "bob", "ann", null];
    const answers = [];
    for (const subject of callers) {
      answers.push((await (await client(subject)).query(api.counters.getForCaller, { name: "mine" })).viewer);
    }
    assert.deepEqual(answers, callers);
  });

  test("a result is not reused once it is a second old, so queries that read the clock follow it", async () => {
    const http = await client(null);
    await http.mutation(api.counters.increment, { name: "aging" });
    mock.timers.enable({ apis: ["Date"], now: Date.now() });
    try {
      const first = await http.query(api.counters.age, { name: "aging" });
      mock.timers.tick(500);
      assert.equal(await http.query(api.counters.age, { name: "aging" }), first, "reused within the second");
      mock.timers.tick(5_000);
      assert.equal(await http.query(api.counters.age, { name: "aging" }), first + 5_500);
    } finally {
      mock.timers.reset();
    }
  });

  test("an internal query's result, computed for the backend, is still refused to a client", async () => {
    await t.backend.runMutation("counters:add", { name: "secret", amount: 7 });
    assert.equal(await t.backend.runQuery("counters:peek", { name: "secret" }), 7);
    const http = await client("ann");
    await assert.rejects(http.query(api.counters.peek, { name: "secret" }), /Could not find public function/);
  });
});
