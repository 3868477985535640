import { useQuery } from "convex/react";
import type { FunctionReference, PaginationResult } from "convex/server";
import { useEffect, useState } from "react";
import { cursorFor, FIRST_PAGE_CURSORS, hasNextPage, recordPage, type CursorList } from "./cursorPages";

type PagingArgs = { paginationOpts: { numItems: number; cursor: string | null } };

interface Paging {
  argsKey: string;
  pageNumber: number;
  cursors: CursorList;
  /** The page that answered as the last one, once known. */
  finalPage: number | null;
}

const firstPage = (argsKey: string): Paging => ({ argsKey, pageNumber: 0, cursors: FIRST_PAGE_CURSORS, finalPage: null });

/**
 * One numbered page of a cursor-paged query, with "previous", "next" and a jump to any page whose start is
 * known. New arguments start again at page 0 and forget the stored cursors.
 */
export function useCursorPages<Args extends PagingArgs, Item>(
  reference: FunctionReference<"query", "public", Args, PaginationResult<Item>>,
  args: Omit<Args, "paginationOpts"> | "skip",
  numItems: number,
) {
  const argsKey = args === "skip" ? "skip" : JSON.stringify(args);
  const [paging, setPaging] = useState(() => firstPage(argsKey));
  const current = paging.argsKey === argsKey ? paging : firstPage(argsKey);
  if (current !== paging) setPaging(current);

  const { pageNumber, cursors, finalPage } = current;
  const queryArgs =
    args === "skip" ? "skip" : { ...args, paginationOpts: { numItems, cursor: cursorFor(cursors, pageNumber) } };
  const page = useQuery(reference, queryArgs as never);

  useEffect(() => {
    if (!page) return;
    setPaging((state) => {
      if (state.argsKey !== argsKey || state.pageNumber !== pageNumber) return state;
      const nextCursors = recordPage(state.cursors, pageNumber, page);
      const nextFinal = page.isDone ? pageNumber : state.finalPage === pageNumber ? null : state.finalPage;
      return nextCursors === state.cursors && nextFinal === state.finalPage
        ? state
        : { ...state, cursors: nextCursors, finalPage: nextFinal };
    });
  }, [page, argsKey, pageNumber]);

  const goTo = (target: number) =>
    setPaging((state) =>
      target >= 0 && target < state.cursors.length ? { ...state, pageNumber: target } : state,
    );

  return {
    page,
    pageNumber,
    /** Pages whose start cursor is known, counted from the first. */
    knownPages: cursors.length,
    /** Whether pages may follow the last known one. */
    moreExist: finalPage !== cursors.length - 1,
    hasPrevious: pageNumber > 0,
    hasNext: hasNextPage(cursors, pageNumber),
    goTo,
    previous: () => setPaging((state) => ({ ...state, pageNumber: Math.max(0, state.pageNumber - 1) })),
    next: () =>
      setPaging((state) =>
        hasNextPage(state.cursors, state.pageNumber) ? { ...state, pageNumber: state.pageNumber + 1 } : state,
      ),
  };
}
