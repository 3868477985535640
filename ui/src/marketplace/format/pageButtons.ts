// The numbered page buttons under a paged grid.

export type PageButton = number | "ellipsis-start" | "ellipsis-end";

/** All pages up to 7; else 1, the pages around `page`, the last page, and ellipses for the gaps. */
export function pageButtons(page: number, last: number): PageButton[] {
  if (last <= 1) return [];
  if (last <= 7) return Array.from({ length: last }, (_, index) => index + 1);
  const from = Math.max(2, page - 1);
  const to = Math.min(last - 1, page + 1);
  const buttons: PageButton[] = [1];
  if (from > 2) buttons.push("ellipsis-start");
  for (let number = from; number <= to; number += 1) buttons.push(number);
  if (to < last - 1) buttons.push("ellipsis-end");
  buttons.push(last);
  return buttons;
}

/** The `page` query parameter: a whole number from 1, else 1. */
export function pageFromQuery(value: string | null): number {
  const page = Number(value);
  return Number.isInteger(page) && page >= 1 ? page : 1;
}
