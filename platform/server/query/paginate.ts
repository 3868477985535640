// One page of a query, as `.paginate()` answers it.
//
// A page without an end cursor holds up to `pageSize` documents. A page with
// an end cursor (given by the caller, or remembered in a subscription's
// journal) holds everything up to that position, so pages that stay
// subscribed neither overlap nor leave gaps as documents come and go.
import type { DocumentStore } from "../storage/documentStore.ts";
import { decodeCursor, encodeCursor, type CursorPosition } from "./cursor.ts";
import { openSource, QueryStream, type SerializedQuery } from "./queryStream.ts";
import type { ReadSet } from "./readSet.ts";
import type { ResultRow, RowSource } from "./resultRow.ts";

export interface PageRequest {
  cursor: string | null;
  endCursor: string | null;
  pageSize: number;
  maximumRowsRead?: number | null;
  maximumBytesRead?: number | null;
}

export interface PageResult {
  /** Convex JSON texts of the documents. */
  page: string[];
  isDone: boolean;
  continueCursor: string;
  splitCursor: string | null;
  pageStatus: "SplitRecommended" | "SplitRequired" | null;
}

function indexNameOf(query: SerializedQuery): string {
  const { source } = query;
  return source.type === "FullTableScan" ? `${source.tableName}.by_creation_time` : source.indexName;
}

/** Counts rows and bytes pulled from the source, to honour read limits. */
class CountingSource implements RowSource {
  rowsRead = 0;
  bytesRead = 0;
  lastRow: ResultRow | null = null;
  constructor(private readonly inner: RowSource) {}
  next(): ResultRow | null {
    const row = this.inner.next();
    if (row) {
      this.rowsRead++;
      this.bytesRead += row.json.length;
      this.lastRow = row;
    }
    return row;
  }
}

function positionAfter(row: ResultRow): CursorPosition {
  return row.key ? { kind: "key", key: row.key } : { kind: "offset", offset: row.rank + 1 };
}

export function paginate(
  store: DocumentStore,
  query: SerializedQuery,
  request: PageRequest,
  readSet: ReadSet,
): PageResult {
  if (!Number.isFinite(request.pageSize) || request.pageSize < 0) {
    throw new Error("`numItems` must be a non-negative number.");
  }
  const indexName = indexNameOf(query);
  const isSearch = query.source.type === "Search";
  const cursorText = (position: CursorPosition) => encodeCursor(indexName, position);
  const startCursor = request.cursor ?? cursorText({ kind: "start" });
  const start = decodeCursor(indexName, startCursor, isSearch);
  const end = request.endCursor === null ? null : decodeCursor(indexName, request.endCursor, isSearch);
  const items: ResultRow[] = [];

  const finish = (
    continueCursor: string,
    isDone: boolean,
    pageStatus: PageResult["pageStatus"] = null,
    splitCursor: string | null = null,
  ): PageResult => {
    if (pageStatus === null && items.length > 2 * Math.max(request.pageSize, 1)) {
      // A remembered page that has grown: offer the client a place to split it.
      pageStatus = "SplitRecommended";
      splitCursor = cursorText(positionAfter(items[Math.floor(items.length / 2) - 1]));
    }
    return { page: items.map((row) => row.json), isDone, continueCursor, splitCursor, pageStatus };
  };

  if (start.kind === "end" || end?.kind === "start") {
    return finish(request.endCursor ?? cursorText({ kind: "end" }), end === null || end.kind === "end");
  }
  const opened = openSource(
    store,
    query,
    readSet,
    {
      startAfter: start.kind === "key" ? start.key : null,
      endAt: end?.kind === "key" ? end.key : null,
      startOffset: start.kind === "offset" ? start.offset : undefined,
      endOffset: end?.kind === "offset" ? end.offset : undefined,
    },
    end === null && query.operators.length === 0 ? request.pageSize : undefined,
  );
  const counting = new CountingSource(opened.rows);
  const stream = new QueryStream(counting, query.operators);
  const maxRows = request.maximumRowsRead ?? Infinity;
  const maxBytes = request.maximumBytesRead ?? Infinity;
  for (;;) {
    if (end === null && items.length >= request.pageSize) {
      // A full page continues right after its last document.
      const last = items[items.length - 1];
      return finish(last ? cursorText(positionAfter(last)) : startCursor, false);
    }
    if (counting.rowsRead >= maxRows || counting.bytesRead >= maxBytes) {
      // The read limit came before the page was full: the client must split it.
      const scanned = counting.lastRow;
      const continueCursor = scanned ? cursorText(positionAfter(scanned)) : startCursor;
      const middle = items[Math.floor(items.length / 2)];
      return finish(continueCursor, false, "SplitRequired", middle ? cursorText(positionAfter(middle)) : continueCursor);
    }
    const row = stream.next();
    if (row === null) break;
    items.push(row);
  }
  // Everything up to the end (or up to the end cursor) has been read.
  if (end !== null) return finish(request.endCursor!, end.kind === "end");
  return finish(cursorText({ kind: "end" }), true);
}
