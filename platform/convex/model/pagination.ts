// Paging over a list computed in memory. Store lists filter on arrays and derived facts (genres,
// sale, upcoming) that no index range expresses, so they page an ordered list by position.
import { ConvexError } from "convex/values";
import type { PaginationOptions, PaginationResult } from "convex/server";

const MAX_PAGE_SIZE = 100;

function decodeCursor(cursor: string): number {
  const position = Number(cursor);
  if (!Number.isInteger(position) || position < 0) throw new ConvexError("Invalid page cursor.");
  return position;
}

export function paginateList<T>(items: T[], options: PaginationOptions): PaginationResult<T> {
  const start = options.cursor ? decodeCursor(options.cursor) : 0;
  const pageSize = Math.min(Math.max(Math.floor(options.numItems), 0), MAX_PAGE_SIZE);
  // A client re-requesting a page it already holds passes the end it saw, so the page keeps its span.
  const end = options.endCursor ? decodeCursor(options.endCursor) : start + pageSize;
  const stop = Math.min(end, items.length);
  return {
    page: items.slice(start, stop),
    isDone: end >= items.length,
    continueCursor: String(Math.max(stop, start)),
  };
}


/** The answer of a paged query that has nothing to show the caller. */
export const emptyPage = <T>(): PaginationResult<T> => ({ page: [], isDone: true, continueCursor: "" });
