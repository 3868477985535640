// Index ranges, order, filters and pagination, checked against a plain
// in-memory model of Convex's semantics over the same documents.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { compareValues, type Value } from "convex/values";
import { startTestBackend, type TestBackend } from "./support/testBackend.ts";

type Doc = { _id: string; _creationTime: number; channel: string; author: string; body: string; score?: Value };
type Condition = { op: "eq" | "neq" | "gt" | "gte" | "lt" | "lte"; field: string; value: Value };
interface QueryShape {
  index?: "by_author" | "by_channel_score" | "by_creation_time";
  range?: Condition[];
  order?: "asc" | "desc";
  filters?: Condition[];
  take?: number;
}

const INDEX_FIELDS: Record<string, string[]> = {
  by_creation_time: [],
  by_author: ["author"],
  by_channel_score: ["channel", "score"],
};

// Scores of every type Convex orders, including missing ones.
const SCORES: Array<Value | undefined> = [undefined, null, -1n, 5n, -2.5, 0, 3, 3, 10, "x", "y", false, true];
const AUTHORS = ["ann", "bob", "cy"];
const WORDS = ["space shooter", "puzzle garden", "space garden", "racing", "shooting stars"];

function holds(condition: Condition, doc: Doc): boolean {
  const c = compareValues((doc as Record<string, Value | undefined>)[condition.field], condition.value);
  return { eq: c === 0, neq: c !== 0, gt: c > 0, gte: c >= 0, lt: c < 0, lte: c <= 0 }[condition.op];
}

function modelQuery(docs: Doc[], shape: QueryShape): Doc[] {
  const fields = [...INDEX_FIELDS[shape.index ?? "by_creation_time"], "_creationTime", "_id"];
  const key = (doc: Doc) => fields.map((field) => (doc as Record<string, Value | undefined>)[field]);
  let result = docs
    .filter((doc) => (shape.range ?? []).every((condition) => holds(condition, doc)))
    .sort((a, b) => {
      const [ka, kb] = [key(a), key(b)];
      for (let i = 0; i < ka.length; i++) {
        const c = compareValues(ka[i], kb[i]);
        if (c !== 0) return c;
      }
      return 0;
    });
  if (shape.order === "desc") result.reverse();
  result = result.filter((doc) => (shape.filters ?? []).every((condition) => holds(condition, doc)));
  return shape.take === undefined ? result : result.slice(0, shape.take);
}

const ids = (docs: Doc[]) => docs.map((doc) => doc._id);

describe("queries over a fixture", () => {
  let t: TestBackend;
  let docs: Doc[];
  const run = (args: object) => t.backend.runQuery("probe:run", args);

  before(async () => {
    t = await startTestBackend();
    let n = 0;
    for (const channel of ["a", "b"]) {
      for (const score of SCORES) {
        const fields: Record<string, Value> = { channel, author: AUTHORS[n % 3], body: WORDS[n % WORDS.length] };
        if (score !== undefined) fields.score = score;
        await t.backend.runMutation("messages:send", fields);
        n++;
      }
    }
    docs = (await run({})) as Doc[];
    assert.equal(docs.length, SCORES.length * 2);
  });
  after(() => t.close());

  const middleTime = () => docs[Math.floor(docs.length / 2)]._creationTime;
  const CASES: Array<[string, () => QueryShape]> = [
    ["whole table, creation order", () => ({})],
    ["whole table, newest first", () => ({ order: "desc" })],
    ["equality on one field", () => ({ index: "by_author", range: [{ op: "eq", field: "author", value: "bob" }] })],
    ["equality, descending", () => ({ index: "by_author", range: [{ op: "eq", field: "author", value: "bob" }], order: "desc" })],
    ["prefix and lower bound", () => ({ index: "by_channel_score", range: [{ op: "eq", field: "channel", value: "a" }, { op: "gt", field: "score", value: 0 }] })],
    ["prefix, both bounds", () => ({ index: "by_channel_score", range: [{ op: "eq", field: "channel", value: "a" }, { op: "gte", field: "score", value: 3 }, { op: "lt", field: "score", value: 10 }] })],
    ["above null skips missing and null", () => ({ index: "by_channel_score", range: [{ op: "eq", field: "channel", value: "a" }, { op: "gt", field: "score", value: null }] })],
    ["int64 upper bound", () => ({ index: "by_channel_score", range: [{ op: "eq", field: "channel", value: "b" }, { op: "lte", field: "score", value: 5n }] })],
    ["strings above a string", () => ({ index: "by_channel_score", range: [{ op: "eq", field: "channel", value: "a" }, { op: "gt", field: "score", value: "x" }] })],
    ["booleans between types", () => ({ index: "by_channel_score", range: [{ op: "eq", field: "channel", value: "a" }, { op: "gte", field: "score", value: false }, { op: "lt", field: "score", value: "" }] })],
    ["two equalities", () => ({ index: "by_channel_score", range: [{ op: "eq", field: "channel", value: "a" }, { op: "eq", field: "score", value: 3 }] })],
    ["no matching prefix", () => ({ index: "by_channel_score", range: [{ op: "eq", field: "channel", value: "zzz" }] })],
    ["take from the end", () => ({ index: "by_channel_score", range: [{ op: "eq", field: "channel", value: "a" }], order: "desc", take: 3 })],
    ["index plus filter", () => ({ index: "by_channel_score", range: [{ op: "eq", field: "channel", value: "b" }], filters: [{ op: "eq", field: "author", value: "ann" }] })],
    ["filter, order and take", () => ({ filters: [{ op: "gt", field: "score", value: 2 }], order: "desc", take: 2 })],
    ["two filters", () => ({ filters: [{ op: "neq", field: "author", value: "bob" }, { op: "lte", field: "score", value: 3 }] })],
    ["creation-time range after an equality", () => ({ index: "by_author", range: [{ op: "eq", field: "author", value: "ann" }, { op: "gt", field: "_creationTime", value: middleTime() }] })],
    ["creation-time index range", () => ({ index: "by_creation_time", range: [{ op: "lte", field: "_creationTime", value: middleTime() }], order: "desc" })],
  ];

  for (const [name, makeShape] of CASES) {
    test(`query: ${name}`, async () => {
      const shape = makeShape();
      assert.deepEqual(ids((await run(shape)) as Doc[]), ids(modelQuery(docs, shape)));
    });
  }

  // Pagination ignores `take`, so the cases that use it are left out.
  for (const [name, makeShape] of CASES.filter(([name]) => !name.includes("take"))) {
    for (const numItems of [1, 4]) {
      test(`pages of ${numItems}: ${name}`, async () => {
        const shape = makeShape();
        const expected = ids(modelQuery(docs, shape));
        const seen: string[] = [];
        let cursor: string | null = null;
        for (let pages = 0; ; pages++) {
          assert.ok(pages <= expected.length + 1, "pagination must end");
          const result = (await run({ ...shape, page: { cursor, numItems } })) as {
            page: Doc[];
            isDone: boolean;
            continueCursor: string;
          };
          if (!result.isDone) assert.equal(result.page.length, numItems, "only the last page may be short");
          seen.push(...ids(result.page));
          cursor = result.continueCursor;
          if (result.isDone) break;
        }
        assert.deepEqual(seen, expected);
        const afterEnd = (await run({ ...shape, page: { cursor, numItems } })) as { page: Doc[]; isDone: boolean };
        assert.deepEqual([afterEnd.page, afterEnd.isDone], [[], true]);
      });
    }
  }

  test("a page bounded by an end cursor keeps its end as documents arrive", async () => {
    const shape: QueryShape = { index: "by_channel_score", range: [{ op: "eq", field: "channel", value: "c" }] };
    for (const score of [1, 2, 3, 4, 5, 6]) {
      await t.backend.runMutation("messages:send", { channel: "c", author: "ann", body: "x", score });
    }
    type Page = { page: Doc[]; continueCursor: string; isDone: boolean };
    const first = (await run({ ...shape, page: { cursor: null, numItems: 2 } })) as Page;
    const second = (await run({ ...shape, page: { cursor: first.continueCursor, numItems: 2 } })) as Page;
    await t.backend.runMutation("messages:send", { channel: "c", author: "bob", body: "late", score: 3.5 });
    const again = (await run({
      ...shape,
      page: { cursor: first.continueCursor, numItems: 2, endCursor: second.continueCursor },
    })) as Page;
    assert.deepEqual(again.page.map((doc) => doc.score), [3, 3.5, 4]);
    assert.equal(again.continueCursor, second.continueCursor);
    assert.equal(again.isDone, false);
  });

  test("a cursor from another index is refused as invalid", async () => {
    const page = (await run({ index: "by_author", range: [], page: { cursor: null, numItems: 1 } })) as {
      continueCursor: string;
    };
    await assert.rejects(run({ page: { cursor: page.continueCursor, numItems: 1 } }), /InvalidCursor/);
    await assert.rejects(run({ page: { cursor: "garbage", numItems: 1 } }), /InvalidCursor/);
  });

  const BAD_QUERIES: Array<[string, object, RegExp]> = [
    ["range field out of index order", { index: "by_channel_score", range: [{ op: "eq", field: "score", value: 1 }] }, /Invalid index range/],
    ["bound before equality", { index: "by_channel_score", range: [{ op: "gt", field: "channel", value: "a" }, { op: "eq", field: "score", value: 1 }] }, /Invalid index range/],
    ["unknown index", { index: "by_nothing" }, /Index messages\.by_nothing not found/],
  ];
  for (const [name, args, message] of BAD_QUERIES) {
    test(`rejected: ${name}`, async () => {
      await assert.rejects(run(args), message);
    });
  }

  test("a function may paginate only once", async () => {
    await assert.rejects(t.backend.runQuery("messages:paginateTwice", {}), /only supports a single paginated query/);
  });

  test("text search matches word prefixes, ranks by matched terms and honours filters", async () => {
    const search = async (text: string, channel?: string) =>
      ((await t.backend.runQuery("messages:search", { text, ...(channel ? { channel } : {}) })) as Doc[]).map(
        (doc) => doc.body,
      );
    const spaceGarden = await search("space gard");
    assert.deepEqual(spaceGarden.slice(0, 2), ["space garden", "space garden"], "both terms match first");
    assert.deepEqual(new Set(spaceGarden), new Set(["space garden", "space shooter", "puzzle garden"]));
    assert.deepEqual(new Set(await search("SHOOT")), new Set(["space shooter", "shooting stars"]));
    assert.ok((await search("stars", "b")).every((body) => body === "shooting stars"));
    assert.deepEqual(await search("   "), []);
    assert.deepEqual(await search("zebra"), []);
  });
});
