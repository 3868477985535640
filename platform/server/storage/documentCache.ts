// Recently read documents by id, so a document read again (a game card on
// every page, the caller's profile in every per-user query) costs neither a
// SQLite lookup nor a JSON parse.
//
// An entry always holds the document as the store last saw it: writes evict
// their document before they touch SQLite, and a rollback empties the whole
// cache, since entries read after a write inside the undone transaction hold
// data that never committed.
import type { Value } from "convex/values";
import { fromJsonText } from "../values/convexJson.ts";

type Fields = Record<string, Value>;

/** A stored document; its JSON is decoded the first time a caller needs the value. */
export class StoredDocument {
  private decoded: Fields | undefined;

  constructor(
    readonly id: string,
    readonly table: string,
    readonly json: string,
  ) {}

  /** Shared by every reader of this version of the document: never modify it. */
  get value(): Fields {
    this.decoded ??= fromJsonText(this.json) as Fields;
    return this.decoded;
  }
}

export interface CacheLimits {
  documents: number;
  /** Total length of the cached JSON texts, in characters. */
  jsonChars: number;
}

export const DEFAULT_CACHE_LIMITS: CacheLimits = { documents: 20_000, jsonChars: 32 * 1024 * 1024 };

export class DocumentCache {
  // A Map iterates in insertion order: re-inserting on a hit keeps the least
  // recently used entry first, where eviction takes it from.
  private readonly entries = new Map<string, StoredDocument>();
  private jsonChars = 0;

  constructor(private readonly limits: CacheLimits = DEFAULT_CACHE_LIMITS) {}

  get(id: string): StoredDocument | undefined {
    const doc = this.entries.get(id);
    if (doc) {
      this.entries.delete(id);
      this.entries.set(id, doc);
    }
    return doc;
  }

  put(doc: StoredDocument) {
    if (doc.json.length > this.limits.jsonChars / 16) return;
    this.evict(doc.id);
    this.entries.set(doc.id, doc);
    this.jsonChars += doc.json.length;
    for (const [id, oldest] of this.entries) {
      if (this.entries.size <= this.limits.documents && this.jsonChars <= this.limits.jsonChars) break;
      this.entries.delete(id);
      this.jsonChars -= oldest.json.length;
    }
  }

  evict(id: string) {
    const doc = this.entries.get(id);
    if (!doc) return;
    this.entries.delete(id);
    this.jsonChars -= doc.json.length;
  }

  clear() {
    this.entries.clear();
    this.jsonChars = 0;
  }

  get size(): number {
    return this.entries.size;
  }
}
