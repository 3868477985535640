// Which page buttons a cursor-paged table shows: every known page while there are few, otherwise the
// first, the current one with its neighbours and the last known, with gaps between; a trailing gap
// while pages beyond the known ones may exist. Page numbers here count from 0.

export type PageButton = { kind: "page"; page: number } | { kind: "gap"; key: string };

const ALL_SHOWN_UP_TO = 7;

export function pageButtons(knownPages: number, current: number, moreExist: boolean): PageButton[] {
  const page = (n: number): PageButton => ({ kind: "page", page: n });
  const buttons: PageButton[] = [];
  if (knownPages <= ALL_SHOWN_UP_TO) {
    for (let n = 0; n < knownPages; n++) buttons.push(page(n));
  } else {
    const last = knownPages - 1;
    const windowStart = Math.max(1, current - 1);
    const windowEnd = Math.min(last - 1, current + 1);
    buttons.push(page(0));
    if (windowStart > 1) buttons.push({ kind: "gap", key: "before" });
    for (let n = windowStart; n <= windowEnd; n++) buttons.push(page(n));
    if (windowEnd < last - 1) buttons.push({ kind: "gap", key: "after" });
    buttons.push(page(last));
  }
  if (moreExist) buttons.push({ kind: "gap", key: "more" });
  return buttons;
}
