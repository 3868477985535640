// Cursor paging for the queries whose screens page by number ("previous"/"next") instead of the
// backend client's own paging: page 0 starts at null; a page that is not done tells the next one's cursor.

export type CursorList = readonly (string | null)[];

export const FIRST_PAGE_CURSORS: CursorList = [null];

/** The cursor list after page `pageNumber` arrived. */
export function recordPage(
  cursors: CursorList,
  pageNumber: number,
  page: { isDone: boolean; continueCursor: string },
): CursorList {
  // A page that is now the last one drops the cursors learned for pages after it.
  if (page.isDone) return cursors.length > pageNumber + 1 ? cursors.slice(0, pageNumber + 1) : cursors;
  if (cursors[pageNumber + 1] === page.continueCursor) return cursors;
  const next = cursors.slice(0, pageNumber + 1);
  next[pageNumber + 1] = page.continueCursor;
  return next;
}

export function cursorFor(cursors: CursorList, pageNumber: number): string | null {
  return cursors[pageNumber] ?? null;
}

export function hasNextPage(cursors: CursorList, pageNumber: number): boolean {
  return cursors[pageNumber + 1] !== undefined;
}
