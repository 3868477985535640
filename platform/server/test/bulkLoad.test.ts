// Bulk loads write their rows at commit, sorted: the result must be what the
// same inserts one by one would have left, and an undone load leaves nothing.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, test } from "node:test";
import { openDatabase, type SqliteDatabase } from "../storage/database.ts";
import { DocumentStore, indexKeyOf, type Fields } from "../storage/documentStore.ts";
import { IndexCatalog, type SchemaJson } from "../storage/indexCatalog.ts";
import schema from "./fixture/convex/schema.ts";

const root = mkdtempSync(path.join(tmpdir(), "bulk-load-"));
after(() => rmSync(root, { recursive: true, force: true }));

let stores = 0;
function openStore(): { db: SqliteDatabase; store: DocumentStore } {
  const db = openDatabase(path.join(root, `store-${++stores}`));
  const catalog = new IndexCatalog(JSON.parse((schema as unknown as { export(): string }).export()) as SchemaJson);
  return { db, store: new DocumentStore(db, catalog) };
}

// Scores of several types and repeated values, so keys interleave across the load.
const MESSAGES: Fields[] = Array.from({ length: 300 }, (_, i) => ({
  channel: ["news", "chat", "games"][i % 3],
  author: `author-${(i * 7) % 11}`,
  body: `message ${i}`,
  ...(i % 5 === 0 ? {} : { score: [i % 13, `s${i % 4}`, null, BigInt(i % 6)][i % 4] }),
}));

const bodiesIn = (store: DocumentStore, index: string) =>
  store.scan(index, Buffer.alloc(0), null, "asc", 10_000).map((row) => JSON.parse(row.json).body as string);

test("a bulk load keeps the same index entries as inserts one by one", () => {
  const single = openStore();
  single.store.begin();
  for (const message of MESSAGES) single.store.insert("messages", message);
  single.store.commit();

  const bulk = openStore();
  bulk.store.beginBulk();
  const ids = MESSAGES.map((message) => bulk.store.insert("messages", message));
  // What the load wrote reads back before the commit.
  assert.equal(bulk.store.get(ids[7])?.value.body, "message 7");
  bulk.store.commit();

  for (const index of bulk.store.catalog.indexesOf("messages")) {
    // Ids are random, so only the order of `by_id` differs between the two.
    const inOrder = (bodies: string[]) => (index.name === "messages.by_id" ? bodies.sort() : bodies);
    assert.deepEqual(inOrder(bodiesIn(bulk.store, index.name)), inOrder(bodiesIn(single.store, index.name)), index.name);
    // Every document has exactly its entry in every index.
    const entries = bulk.db.prepare("SELECT hex(key) AS key, doc_id AS id FROM index_entries WHERE index_name = ?").all(index.name);
    const expected = ids.map((id) => ({ key: indexKeyOf(index, bulk.store.get(id)!.value).toString("hex").toUpperCase(), id }));
    const byKey = (a: { key: string }, b: { key: string }) => (a.key < b.key ? -1 : 1);
    assert.deepEqual(entries, expected.sort(byKey), index.name);
  }
  single.db.close();
  bulk.db.close();
});

test("an undone bulk load leaves nothing, and the store goes on as before", () => {
  const { db, store } = openStore();
  store.beginBulk();
  const id = store.insert("messages", MESSAGES[0]);
  store.rollback();
  assert.equal(store.get(id), null);
  assert.equal(store.count("messages"), 0);
  assert.equal((db.prepare("SELECT COUNT(*) AS n FROM index_entries").get() as { n: number }).n, 0);
  store.begin();
  store.insert("messages", MESSAGES[1]);
  store.commit();
  store.beginBulk();
  store.insert("messages", MESSAGES[2]);
  store.commit();
  assert.deepEqual(bodiesIn(store, "messages.by_creation_time"), ["message 1", "message 2"]);
  db.close();
});

test("a bulk load refuses reads of ranges and changes of documents until it commits", () => {
  const { db, store } = openStore();
  store.beginBulk();
  const id = store.insert("messages", MESSAGES[0]);
  const REFUSED: Array<[string, () => unknown]> = [
    ["scan", () => store.scan("messages.by_author", Buffer.alloc(0), null, "asc", 10)],
    ["replace", () => store.replace(id, MESSAGES[1])],
    ["delete", () => store.delete(id)],
  ];
  for (const [name, operation] of REFUSED) assert.throws(operation, /A bulk load only inserts/, name);
  store.commit();
  assert.deepEqual(bodiesIn(store, "messages.by_author"), ["message 0"]);
  db.close();
});
