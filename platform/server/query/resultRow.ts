import type { Fields } from "../storage/documentStore.ts";
import { fromJsonText } from "../values/convexJson.ts";

/**
 * A document produced by a query. Most rows are only passed on as JSON text,
 * so the value is decoded only when a filter needs it, and the key turned into
 * bytes only when a cursor or the read set needs it.
 */
export class ResultRow {
  private decoded: Fields | undefined;
  private keyBytes: Buffer | undefined;

  constructor(
    /** Position in the scanned index, in hex; null for search results. */
    private readonly keyHex: string | null,
    readonly json: string,
    /** Place in the ranked list, for search results. */
    readonly rank = 0,
  ) {}

  get key(): Buffer | null {
    if (this.keyHex === null) return null;
    this.keyBytes ??= Buffer.from(this.keyHex, "hex");
    return this.keyBytes;
  }

  get value(): Fields {
    this.decoded ??= fromJsonText(this.json) as Fields;
    return this.decoded;
  }
}

export interface RowSource {
  next(): ResultRow | null;
}
