// Document writes: patch, replace, the schema check and system fields.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { startTestBackend, type TestBackend } from "./support/testBackend.ts";

type Message = { _id: string; _creationTime: number; channel: string; author: string; body: string; score?: unknown };

describe("document writes", () => {
  let t: TestBackend;
  const send = (fields: object) => t.backend.runMutation("messages:send", fields) as Promise<string>;

  before(async () => {
    t = await startTestBackend();
  });
  after(() => t.close());

  test("a patch with an undefined field removes it; a replace keeps the system fields", async () => {
    const id = await send({ channel: "docs", author: "ann", body: "one", score: 4 });
    const cleared = (await t.backend.runMutation("messages:clearScore", { id })) as Message;
    assert.equal("score" in cleared, false);
    const replaced = (await t.backend.runMutation("messages:replaceBody", { id, body: "two" })) as Message;
    assert.deepEqual([replaced._id, replaced._creationTime, replaced.body], [id, cleared._creationTime, "two"]);
    // The index moved with the change: the document is found under its new score.
    const byScore = (await t.backend.runQuery("probe:run", {
      index: "by_channel_score",
      range: [{ op: "eq", field: "channel", value: "docs" }, { op: "eq", field: "score", value: 4 }],
    })) as Message[];
    assert.deepEqual(byScore, []);
  });

  const REJECTED: Array<[string, object, RegExp]> = [
    ["a field of the wrong type", { channel: "x", author: "a", body: 5 }, /does not match the schema/],
    ["a missing field", { channel: "x", author: "a" }, /missing the required field `body`/],
    ["a field the schema lacks", { channel: "x", author: "a", body: "b", admin: true }, /extra field `admin`/],
    ["a system field", { channel: "x", author: "a", body: "b", _id: "x" }, /reserved for system fields/],
  ];
  for (const [name, doc, message] of REJECTED) {
    test(`the schema check refuses ${name}, and nothing is written`, async () => {
      await assert.rejects(t.backend.runMutation("messages:insertUnchecked", { doc }), message);
      assert.deepEqual(await t.backend.runQuery("messages:listChannel", { channel: "x" }), []);
    });
  }

  test("search results page through offset cursors", async () => {
    for (const body of ["orbit one", "orbit two", "orbit three", "orbital four"]) {
      await send({ channel: "search", author: "ann", body });
    }
    const bodies: string[] = [];
    let cursor: string | null = null;
    for (;;) {
      const page = (await t.backend.runQuery("messages:searchPage", { text: "orbit", paginationOpts: { cursor, numItems: 3 } })) as {
        page: Message[];
        isDone: boolean;
        continueCursor: string;
      };
      bodies.push(...page.page.map((doc) => doc.body));
      cursor = page.continueCursor;
      if (page.isDone) break;
    }
    assert.deepEqual(new Set(bodies), new Set(["orbit one", "orbit two", "orbit three", "orbital four"]));
    assert.equal(bodies.length, 4);
  });
});
