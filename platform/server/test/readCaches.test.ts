// The store's caches of documents and index ranges never answer with
// anything but what SQLite holds now: every write, commit and rollback is
// seen by the next read.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { DocumentCache, StoredDocument } from "../storage/documentCache.ts";
import { openDatabase, type SqliteDatabase } from "../storage/database.ts";
import { DocumentStore, type Fields } from "../storage/documentStore.ts";
import { IndexCatalog } from "../storage/indexCatalog.ts";
import { RangeCache } from "../storage/rangeCache.ts";
import { encodeKey, prefixSuccessor } from "../values/keyEncoding.ts";

const SCHEMA = {
  schemaValidation: false,
  tables: [
    {
      tableName: "counters",
      indexes: [{ indexDescriptor: "by_name", fields: ["name"] }],
      documentType: { type: "any" as const },
    },
  ],
};

describe("read caches", () => {
  let dataDir: string;
  let db: SqliteDatabase;
  let store: DocumentStore;

  before(() => {
    dataDir = mkdtempSync(path.join(tmpdir(), "read-caches-"));
    db = openDatabase(dataDir);
    store = new DocumentStore(db, new IndexCatalog(SCHEMA as never));
  });
  after(() => {
    db.close();
    rmSync(dataDir, { recursive: true, force: true });
  });

  const committed = <T>(work: () => T): T => {
    store.begin();
    const value = work();
    store.commit();
    return value;
  };
  const byName = (name: string) => {
    const lo = encodeKey([name]);
    return store.scan("counters.by_name", lo, prefixSuccessor(lo), "asc", 16).map((row) => JSON.parse(row.json).value);
  };
  /** Reads the counter both ways, so both caches are filled and checked. */
  const read = (id: string, name: string) => ({ byId: store.get(id)?.value.value ?? null, byRange: byName(name) });

  // Each case writes after the counter has been read (and cached) with value 1.
  const cases: Array<{ name: string; change: (id: string, name: string) => void; expected: { byId: unknown; byRange: unknown[] } }> = [
    {
      name: "a committed update",
      change: (id, name) => committed(() => store.replace(id, { name, value: 2 })),
      expected: { byId: 2, byRange: [2] },
    },
    {
      name: "a committed delete",
      change: (id) => committed(() => store.delete(id)),
      expected: { byId: null, byRange: [] },
    },
    {
      name: "a committed insert into a range read while empty",
      change: (_, name) => committed(() => store.insert("counters", { name, value: 5 })),
      expected: { byId: 1, byRange: [1, 5] },
    },
    {
      name: "an update read inside its own transaction, then rolled back",
      change: (id, name) => {
        store.begin();
        store.replace(id, { name, value: 99 });
        assert.deepEqual(read(id, name), { byId: 99, byRange: [99] });
        store.rollback();
      },
      expected: { byId: 1, byRange: [1] },
    },
    {
      name: "an update read inside a nested unit that is undone, then the outer one commits",
      change: (id, name) => {
        store.begin();
        const marker = store.savepoint("inner");
        store.replace(id, { name, value: 42 });
        assert.deepEqual(read(id, name), { byId: 42, byRange: [42] });
        store.rollbackToSavepoint("inner", marker);
        store.commit();
      },
      expected: { byId: 1, byRange: [1] },
    },
  ];

  for (const { name: caseName, change, expected } of cases) {
    test(`the next read sees ${caseName}`, () => {
      const name = `counter ${caseName}`;
      const id = committed(() => store.insert("counters", { name, value: 1 }));
      assert.deepEqual(read(id, name), { byId: 1, byRange: [1] });
      change(id, name);
      assert.deepEqual(read(id, name), expected);
    });
  }
});

describe("document cache bounds", () => {
  const doc = (id: string, json = `{"_id":"${id}"}`) => new StoredDocument(id, "t", json);

  test("the least recently used document goes first", () => {
    const cache = new DocumentCache({ documents: 2, jsonChars: 1_000_000 });
    cache.put(doc("a"));
    cache.put(doc("b"));
    cache.get("a");
    cache.put(doc("c"));
    assert.deepEqual(["a", "b", "c"].map((id) => cache.get(id) !== undefined), [true, false, true]);
  });

  test("the total size of the cached documents stays under its limit", () => {
    const cache = new DocumentCache({ documents: 100, jsonChars: 1600 });
    for (let i = 0; i < 20; i++) cache.put(doc(`d${i}`, "x".repeat(100)));
    assert.equal(cache.size, 16);
    cache.put(doc("huge", "x".repeat(200)));
    assert.equal(cache.get("huge"), undefined);
  });
});

test("a cached value is decoded once and shared", () => {
  const cache = new DocumentCache();
  cache.put(new StoredDocument("x", "t", '{"n":{"$integer":"AQAAAAAAAAA="}}'));
  const first = cache.get("x")!.value as Fields;
  assert.equal(first.n, 1n);
  assert.equal(cache.get("x")!.value, first);
});

test("the range cache starts over when full instead of growing, and skips huge reads", () => {
  const cache = new RangeCache();
  const rows = (json: string) => [{ keyHex: "06", id: "x", json }];
  for (let i = 0; i < 600; i++) cache.put("t.by_id", `range ${i}`, rows("{}"));
  assert.equal(cache.get("t.by_id", "range 0"), undefined);
  assert.ok(cache.get("t.by_id", "range 599"));
  cache.put("t.by_id", "huge", rows("x".repeat(4 * 1024 * 1024)));
  assert.equal(cache.get("t.by_id", "huge"), undefined);
});
