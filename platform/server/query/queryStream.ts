// Runs a serialized query (source + filter/limit operators) as a stream.
import type { DocumentStore, ScanOrder } from "../storage/documentStore.ts";
import { passesFilter } from "./filterExpression.ts";
import { boundsForRange, type RangeExpression } from "./indexRange.ts";
import { IndexScan, keyAfter } from "./indexScan.ts";
import type { ReadSet } from "./readSet.ts";
import type { ResultRow, RowSource } from "./resultRow.ts";
import { searchRows, type SearchFilter } from "./textSearch.ts";

export type QuerySource =
  | { type: "FullTableScan"; tableName: string; order: ScanOrder | null }
  | { type: "IndexRange"; indexName: string; range: RangeExpression[]; order: ScanOrder | null }
  | { type: "Search"; indexName: string; filters: SearchFilter[] };

export type QueryOperator = { filter: unknown } | { limit: number };

export interface SerializedQuery {
  source: QuerySource;
  operators: QueryOperator[];
}

/** Where a page starts and ends inside the source, in scan order. */
export interface ScanWindow {
  /** Continue after this key (exclusive); null: from the start. */
  startAfter: Buffer | null;
  /** Stop at this key (inclusive); null: to the end. */
  endAt: Buffer | null;
  /** For searches: the ranks [startOffset, endOffset) of the ranked list. */
  startOffset?: number;
  endOffset?: number;
}

export interface OpenedSource {
  rows: RowSource;
  /** Name of the scanned index, or of the search index. */
  indexName: string;
  isSearch: boolean;
}

const emptySource: RowSource = { next: () => null };

function maxKey(a: Buffer, b: Buffer) {
  return Buffer.compare(a, b) >= 0 ? a : b;
}
function minKey(a: Buffer | null, b: Buffer) {
  return a === null || Buffer.compare(b, a) < 0 ? b : a;
}

class ArraySource implements RowSource {
  private position = 0;
  constructor(private readonly rows: ResultRow[]) {}
  next() {
    return this.position < this.rows.length ? this.rows[this.position++] : null;
  }
}

export function openSource(
  store: DocumentStore,
  query: SerializedQuery,
  readSet: ReadSet,
  window: ScanWindow = { startAfter: null, endAt: null },
  expectedRows?: number,
): OpenedSource {
  const { source } = query;
  if (source.type === "Search") {
    const index = store.catalog.searchIndex(source.indexName);
    if (!index) throw new Error(`Search index ${source.indexName} not found.`);
    const ranked = searchRows(store, index, source.filters, readSet);
    return {
      rows: new ArraySource(ranked.slice(window.startOffset ?? 0, window.endOffset)),
      indexName: source.indexName,
      isSearch: true,
    };
  }
  const indexName =
    source.type === "FullTableScan" ? `${source.tableName}.by_creation_time` : source.indexName;
  const index = store.catalog.index(indexName);
  if (!index) throw new Error(`Index ${indexName} not found.`);
  const order = source.order ?? "asc";
  const bounds =
    source.type === "IndexRange"
      ? boundsForRange(index, source.range)
      : { lo: Buffer.alloc(0), hi: null, empty: false };
  let { lo, hi } = bounds;
  if (order === "asc") {
    if (window.startAfter) lo = maxKey(lo, keyAfter(window.startAfter));
    if (window.endAt) hi = minKey(hi, keyAfter(window.endAt));
  } else {
    if (window.startAfter) hi = minKey(hi, window.startAfter);
    if (window.endAt) lo = maxKey(lo, window.endAt);
  }
  const empty = bounds.empty || (hi !== null && Buffer.compare(lo, hi) >= 0);
  return {
    rows: empty ? emptySource : new IndexScan(store, indexName, { lo, hi }, order, readSet, expectedRows),
    indexName,
    isSearch: false,
  };
}

/** The rows a query can need at most when it has a limit and no filter before it. */
export function rowsNeeded(query: SerializedQuery): number | undefined {
  for (const operator of query.operators) {
    if ("filter" in operator) return undefined;
    return operator.limit;
  }
  return undefined;
}

/** Applies a query's filter and limit operators, in order, to its rows. */
export class QueryStream {
  private readonly passedLimit: number[];

  constructor(
    private readonly rows: RowSource,
    private readonly operators: ReadonlyArray<QueryOperator>,
  ) {
    this.passedLimit = operators.map(() => 0);
  }

  next(): ResultRow | null {
    for (;;) {
      if (this.limitReached()) return null;
      const row = this.rows.next();
      if (row === null) return null;
      if (this.admit(row)) return row;
    }
  }

  private limitReached(): boolean {
    return this.operators.some(
      (operator, i) => "limit" in operator && this.passedLimit[i] >= operator.limit,
    );
  }

  private admit(row: ResultRow): boolean {
    for (let i = 0; i < this.operators.length; i++) {
      const operator = this.operators[i];
      if ("filter" in operator) {
        if (!passesFilter(operator.filter, row.value)) return false;
      } else {
        this.passedLimit[i]++;
      }
    }
    return true;
  }
}
