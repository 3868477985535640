import type { Fields } from "../storage/documentStore.ts";
import { fromJsonText } from "../values/convexJson.ts";

/** A document produced by a query, decoded only when a filter needs it. */
export class ResultRow {
  private decoded: Fields | undefined;

  constructor(
    /** Position in the scanned index; null for search results. */
    readonly key: Buffer | null,
    readonly json: string,
    /** Place in the ranked list, for search results. */
    readonly rank = 0,
  ) {}

  get value(): Fields {
    this.decoded ??= fromJsonText(this.json) as Fields;
    return this.decoded;
  }
}

export interface RowSource {
  next(): ResultRow | null;
}
