import { useQuery } from "convex/react";
import type { FunctionReference, PaginationResult } from "convex/server";
import { useEffect, useState } from "react";
import { cursorFor, FIRST_PAGE_CURSORS, hasNextPage, recordPage, type CursorList } from "./cursorPages";

type PagingArgs = { paginationOpts: { numItems: number; cursor: string | null } };

/** One numbered page of a cursor-paged query, with "previous" and "next". New arguments start again at page 0. */
export function useCursorPages<Args extends PagingArgs, Item>(
  reference: FunctionReference<"query", "public", Args, PaginationResult<Item>>,
  args: Omit<Args, "paginationOpts"> | "skip",
  numItems: number,
) {
  const argsKey = args === "skip" ? "skip" : JSON.stringify(args);
  const [paging, setPaging] = useState({ argsKey, pageNumber: 0, cursors: FIRST_PAGE_CURSORS as CursorList });
  const current = paging.argsKey === argsKey ? paging : { argsKey, pageNumber: 0, cursors: FIRST_PAGE_CURSORS };
  if (current !== paging) setPaging(current);

  const { pageNumber, cursors } = current;
  const queryArgs =
    args === "skip" ? "skip" : { ...args, paginationOpts: { numItems, cursor: cursorFor(cursors, pageNumber) } };
  const page = useQuery(reference, queryArgs as never);

  useEffect(() => {
    if (!page) return;
    setPaging((state) =>
      state.argsKey === argsKey && state.pageNumber === pageNumber
        ? { ...state, cursors: recordPage(state.cursors, pageNumber, page) }
        : state,
    );
  }, [page, argsKey, pageNumber]);

  return {
    page,
    pageNumber,
    hasPrevious: pageNumber > 0,
    hasNext: hasNextPage(cursors, pageNumber),
    previous: () => setPaging((state) => ({ ...state, pageNumber: Math.max(0, state.pageNumber - 1) })),
    next: () =>
      setPaging((state) =>
        hasNextPage(state.cursors, state.pageNumber) ? { ...state, pageNumber: state.pageNumber + 1 } : state,
      ),
  };
}
