// Documents and their index entries in SQLite.
//
// Every document is one row of `documents` (its Convex JSON); every index of
// its table holds one entry whose key is the order-preserving encoding of the
// indexed fields followed by `_creationTime` and `_id`. Range reads are plain
// BLOB range scans over `index_entries`.
import type { Statement } from "better-sqlite3";
import type { Value } from "convex/values";
import { fromJsonText, toJsonText } from "../values/convexJson.ts";
import { newDocumentId, tableNumberOfId } from "../values/documentIds.ts";
import { readFieldPath } from "../values/fieldPath.ts";
import { encodeKey } from "../values/keyEncoding.ts";
import { validateValue } from "../values/validate.ts";
import type { SqliteDatabase } from "./database.ts";
import { DocumentCache, StoredDocument } from "./documentCache.ts";
import { MAX_CACHED_ROWS, RangeCache } from "./rangeCache.ts";
import type { IndexCatalog, IndexDefinition } from "./indexCatalog.ts";

export type Fields = Record<string, Value>;

export { StoredDocument };

/** One change made by a transaction, with the index keys it touched. */
export interface DocumentWrite {
  table: string;
  id: string;
  before: Fields | null;
  after: Fields | null;
  keys: Array<{ index: string; key: Buffer }>;
}

export interface IndexRow {
  /** The entry's key in hex: SQLite hands out text far cheaper than a Buffer per row. */
  keyHex: string;
  id: string;
  json: string;
}

export type ScanOrder = "asc" | "desc";

const SYSTEM_FIELDS = new Set(["_id", "_creationTime"]);

// A bulk load's index entries wait in a temporary table and reach `index_entries` at commit in one
// sorted pass. Inserted one by one, random keys (titles, ids) dirty a different B-tree page each
// time, and once the file outgrows the page cache every insert reads a page back from disk.
const BULK_TABLE = "temp.bulk_index_entries";

export class DocumentStore {
  private readonly tableNumbers = new Map<string, number>();
  private readonly tableNames = new Map<number, string>();
  private lastCreationTime = 0;
  private writeLog: DocumentWrite[] = [];
  /** Stages an index entry while a bulk load runs; null otherwise. */
  private bulkEntry: Statement | null = null;
  private readonly cache = new DocumentCache();
  private readonly ranges = new RangeCache();
  private readonly statements: {
    getDocument: Statement;
    insertDocument: Statement;
    updateDocument: Statement;
    deleteDocument: Statement;
    insertEntry: Statement;
    deleteEntry: Statement;
    insertTable: Statement;
    countTable: Statement;
    scans: Record<string, Statement>;
  };

  constructor(
    private readonly db: SqliteDatabase,
    readonly catalog: IndexCatalog,
  ) {
    const scan = (order: ScanOrder, bounded: boolean) =>
      db.prepare(
        `SELECT hex(e.key) AS keyHex, e.doc_id AS id, d.json AS json
         FROM index_entries e JOIN documents d ON d.id = e.doc_id
         WHERE e.index_name = ? AND e.key >= ? ${bounded ? "AND e.key < ?" : ""}
         ORDER BY e.key ${order === "asc" ? "ASC" : "DESC"} LIMIT ?`,
      );
    this.statements = {
      getDocument: db.prepare("SELECT table_number, json FROM documents WHERE id = ?"),
      insertDocument: db.prepare(
        "INSERT INTO documents (id, table_number, creation_time, json) VALUES (?, ?, ?, ?)",
      ),
      updateDocument: db.prepare("UPDATE documents SET json = ? WHERE id = ?"),
      deleteDocument: db.prepare("DELETE FROM documents WHERE id = ?"),
      insertEntry: db.prepare("INSERT INTO index_entries (index_name, key, doc_id) VALUES (?, ?, ?)"),
      deleteEntry: db.prepare("DELETE FROM index_entries WHERE index_name = ? AND key = ?"),
      insertTable: db.prepare("INSERT INTO tables (number, name) VALUES (?, ?)"),
      countTable: db.prepare("SELECT COUNT(*) AS n FROM documents WHERE table_number = ?"),
      scans: {
        "asc-bounded": scan("asc", true),
        "asc-open": scan("asc", false),
        "desc-bounded": scan("desc", true),
        "desc-open": scan("desc", false),
      },
    };
    for (const row of db.prepare("SELECT number, name FROM tables").all() as Array<{
      number: number;
      name: string;
    }>) {
      this.tableNumbers.set(row.name, row.number);
      this.tableNames.set(row.number, row.name);
    }
    const latest = db.prepare("SELECT MAX(creation_time) AS t FROM documents").get() as {
      t: number | null;
    };
    this.lastCreationTime = latest.t ?? 0;
    this.syncIndexes();
  }

  // ---- tables and ids -------------------------------------------------------

  tableOfId(id: string): string | null {
    const number = tableNumberOfId(id);
    return number === null ? null : (this.tableNames.get(number) ?? null);
  }

  isIdOfTable(id: string, table: string): boolean {
    const number = tableNumberOfId(id);
    return number !== null && this.tableNumbers.get(table) === number;
  }

  private ensureTable(table: string): number {
    let number = this.tableNumbers.get(table);
    if (number === undefined) {
      number = this.tableNumbers.size === 0 ? 10001 : Math.max(...this.tableNumbers.values()) + 1;
      this.statements.insertTable.run(number, table);
      this.tableNumbers.set(table, number);
      this.tableNames.set(number, table);
    }
    return number;
  }

  // ---- transactions ---------------------------------------------------------

  begin() {
    this.db.exec("BEGIN IMMEDIATE");
    this.writeLog = [];
  }

  /**
   * Starts a transaction that only inserts (seeding a large catalogue): its index entries reach
   * their table at commit, sorted. Its documents read back through `get`; scans, replaces and
   * deletes are refused until it ends. Nothing listens while a store is loaded, so its commit
   * hands back no writes and the load keeps none in memory.
   */
  beginBulk() {
    this.begin();
    this.db.exec(`CREATE TABLE ${BULK_TABLE} (index_name TEXT NOT NULL, key BLOB NOT NULL, doc_id TEXT NOT NULL)`);
    this.bulkEntry = this.db.prepare(`INSERT INTO ${BULK_TABLE} (index_name, key, doc_id) VALUES (?, ?, ?)`);
  }

  /** Commits and hands back what the transaction changed. */
  commit(): DocumentWrite[] {
    if (this.bulkEntry) this.flushBulk();
    this.db.exec("COMMIT");
    const writes = this.writeLog;
    this.writeLog = [];
    return writes;
  }

  rollback() {
    this.bulkEntry = null;
    if (this.db.inTransaction) this.db.exec("ROLLBACK");
    this.writeLog = [];
    this.cache.clear();
    this.ranges.clear();
    this.reloadTables();
  }

  /** Starts a nested unit that can be undone alone; returns its undo marker. */
  savepoint(name: string): number {
    this.db.exec(`SAVEPOINT ${name}`);
    return this.writeLog.length;
  }

  releaseSavepoint(name: string) {
    this.db.exec(`RELEASE ${name}`);
  }

  rollbackToSavepoint(name: string, marker: number) {
    this.db.exec(`ROLLBACK TO ${name}`);
    this.db.exec(`RELEASE ${name}`);
    this.writeLog.length = marker;
    this.cache.clear();
    this.ranges.clear();
    this.reloadTables();
  }

  private reloadTables() {
    this.tableNumbers.clear();
    this.tableNames.clear();
    for (const row of this.db.prepare("SELECT number, name FROM tables").all() as Array<{
      number: number;
      name: string;
    }>) {
      this.tableNumbers.set(row.name, row.number);
      this.tableNames.set(row.number, row.name);
    }
  }

  // ---- reads ----------------------------------------------------------------

  get(id: string): StoredDocument | null {
    const cached = this.cache.get(id);
    if (cached) return cached;
    const row = this.statements.getDocument.get(id) as
      | { table_number: number; json: string }
      | undefined;
    if (!row) return null;
    const table = this.tableNames.get(row.table_number);
    if (table === undefined) return null;
    const doc = new StoredDocument(id, table, row.json);
    this.cache.put(doc);
    return doc;
  }

  /** Rows of `index` with lo <= key < hi (hi null: no upper bound), in order. */
  /** The rows are shared with other readers of the same range: never modify them. */
  scan(index: string, lo: Buffer, hi: Buffer | null, order: ScanOrder, limit: number): IndexRow[] {
    this.refuseDuringBulk("scan");
    const cacheable = limit <= MAX_CACHED_ROWS;
    const range = cacheable ? `${order} ${limit} ${lo.toString("hex")} ${hi?.toString("hex") ?? ""}` : "";
    const cached = cacheable ? this.ranges.get(index, range) : undefined;
    if (cached) return cached;
    const statement = this.statements.scans[`${order}-${hi ? "bounded" : "open"}`];
    const rows = (
      hi ? statement.all(index, lo, hi, limit) : statement.all(index, lo, limit)
    ) as IndexRow[];
    if (cacheable) this.ranges.put(index, range, rows);
    return rows;
  }

  count(table: string): number {
    const number = this.tableNumbers.get(table);
    if (number === undefined) return 0;
    return (this.statements.countTable.get(number) as { n: number }).n;
  }

  // ---- writes ---------------------------------------------------------------

  insert(table: string, fields: Fields): string {
    this.checkUserFields(fields);
    const number = this.ensureTable(table);
    const id = newDocumentId(number);
    const creationTime = this.nextCreationTime();
    const doc: Fields = { _id: id, _creationTime: creationTime, ...fields };
    this.checkSchema(table, fields);
    this.forgetCached(table, id);
    this.statements.insertDocument.run(id, number, creationTime, toJsonText(doc));
    this.recordWrite(table, id, null, doc);
    return id;
  }

  /** Replaces the user fields of a document, keeping its system fields. */
  replace(id: string, fields: Fields) {
    this.refuseDuringBulk("replace");
    const existing = this.get(id);
    if (!existing) throw new Error(`Document with id ${id} does not exist.`);
    const userFields = this.withoutSystemFields(existing.value, fields);
    this.checkUserFields(userFields);
    this.checkSchema(existing.table, userFields);
    const doc: Fields = {
      _id: id,
      _creationTime: existing.value._creationTime,
      ...userFields,
    };
    this.forgetCached(existing.table, id);
    this.statements.updateDocument.run(toJsonText(doc), id);
    this.recordWrite(existing.table, id, existing.value, doc);
  }

  delete(id: string) {
    this.refuseDuringBulk("delete");
    const existing = this.get(id);
    if (!existing) throw new Error(`Delete on nonexistent document ID ${id}`);
    this.forgetCached(existing.table, id);
    this.statements.deleteDocument.run(id);
    this.recordWrite(existing.table, id, existing.value, null);
  }

  private refuseDuringBulk(operation: string) {
    if (this.bulkEntry) throw new Error(`A bulk load only inserts: ${operation} is not possible until it commits.`);
  }

  private flushBulk() {
    this.bulkEntry = null;
    this.db.exec(
      `INSERT INTO index_entries (index_name, key, doc_id)
       SELECT index_name, key, doc_id FROM ${BULK_TABLE} ORDER BY index_name, key;
       DROP TABLE ${BULK_TABLE};`,
    );
  }

  private withoutSystemFields(existing: Fields, fields: Fields): Fields {
    const out: Fields = {};
    for (const [name, value] of Object.entries(fields)) {
      if (value === undefined) continue;
      if (SYSTEM_FIELDS.has(name)) {
        if (value !== existing[name]) {
          throw new Error(`System field \`${name}\` cannot be modified.`);
        }
        continue;
      }
      out[name] = value;
    }
    return out;
  }

  private checkUserFields(fields: Fields) {
    for (const name of Object.keys(fields)) {
      if (name.startsWith("_")) {
        throw new Error(
          `Field name \`${name}\` starts with an underscore, which is reserved for system fields.`,
        );
      }
    }
  }

  private checkSchema(table: string, fields: Fields) {
    const validator = this.catalog.documentValidator(table);
    if (!validator) return;
    const error = validateValue(validator, fields, (id, t) => this.isIdOfTable(id, t));
    if (error) {
      throw new Error(
        `Failed to insert or update a document in table "${table}" because it does not match the schema: ${error}`,
      );
    }
  }

  private nextCreationTime(): number {
    const now = Date.now();
    // Creation times are unique and increasing, so insertion order is the
    // order of `by_creation_time` even within one millisecond.
    this.lastCreationTime = now > this.lastCreationTime ? now : this.lastCreationTime + 1 / 1024;
    return this.lastCreationTime;
  }

  /** Before a write: cached copies of the document, and ranges that may hold it, go. */
  private forgetCached(table: string, id: string) {
    this.cache.evict(id);
    for (const index of this.catalog.indexesOf(table)) this.ranges.invalidate(index.name);
  }

  private recordWrite(table: string, id: string, before: Fields | null, after: Fields | null) {
    if (this.bulkEntry) {
      for (const index of this.catalog.indexesOf(table)) this.bulkEntry.run(index.name, indexKeyOf(index, after!), id);
      return;
    }
    const keys: DocumentWrite["keys"] = [];
    for (const index of this.catalog.indexesOf(table)) {
      const beforeKey = before ? indexKeyOf(index, before) : null;
      const afterKey = after ? indexKeyOf(index, after) : null;
      if (beforeKey && afterKey && beforeKey.equals(afterKey)) {
        keys.push({ index: index.name, key: afterKey });
        continue;
      }
      if (beforeKey) {
        this.statements.deleteEntry.run(index.name, beforeKey);
        keys.push({ index: index.name, key: beforeKey });
      }
      if (afterKey) {
        this.statements.insertEntry.run(index.name, afterKey, id);
        keys.push({ index: index.name, key: afterKey });
      }
    }
    this.writeLog.push({ table, id, before, after, keys });
  }

  // ---- index maintenance ----------------------------------------------------

  /** Builds entries for new or changed indexes and drops removed ones. */
  private syncIndexes() {
    const stored = new Map(
      (
        this.db.prepare("SELECT name, key_fields FROM index_definitions").all() as Array<{
          name: string;
          key_fields: string;
        }>
      ).map((row) => [row.name, row.key_fields]),
    );
    const wanted = new Map<string, IndexDefinition>();
    for (const table of new Set([...this.catalog.schemaTables(), ...this.tableNumbers.keys()])) {
      for (const index of this.catalog.indexesOf(table)) wanted.set(index.name, index);
    }
    const rebuild = this.db.transaction(() => {
      for (const name of stored.keys()) {
        if (!wanted.has(name)) {
          this.db.prepare("DELETE FROM index_entries WHERE index_name = ?").run(name);
          this.db.prepare("DELETE FROM index_definitions WHERE name = ?").run(name);
        }
      }
      for (const index of wanted.values()) {
        const fields = JSON.stringify(index.keyFields);
        if (stored.get(index.name) === fields) continue;
        this.db.prepare("DELETE FROM index_entries WHERE index_name = ?").run(index.name);
        const number = this.tableNumbers.get(index.table);
        if (number !== undefined) {
          const rows = this.db
            .prepare("SELECT id, json FROM documents WHERE table_number = ?")
            .all(number) as Array<{ id: string; json: string }>;
          for (const row of rows) {
            const doc = fromJsonText(row.json) as Fields;
            this.statements.insertEntry.run(index.name, indexKeyOf(index, doc), row.id);
          }
        }
        this.db
          .prepare("INSERT OR REPLACE INTO index_definitions (name, key_fields) VALUES (?, ?)")
          .run(index.name, fields);
      }
    });
    rebuild();
  }
}

export function indexKeyOf(index: IndexDefinition, doc: Fields): Buffer {
  return encodeKey(index.keyFields.map((field) => readFieldPath(doc, field)));
}
