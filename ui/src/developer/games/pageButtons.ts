// The page buttons of the games list. Pages are known up to the last page whose start cursor arrived.

export type PageButton = { page: number } | { gap: string };

const GAP = "···";

/**
 * Buttons for 0-based `current` of `knownPages`: all of them up to 7, otherwise the first, the current
 * page ± 1 and the last known with gaps between; a trailing gap while more pages exist.
 */
export function pageButtons(current: number, knownPages: number, hasMore: boolean): PageButton[] {
  const buttons: PageButton[] = [];
  if (knownPages <= 7) {
    for (let page = 0; page < knownPages; page++) buttons.push({ page });
  } else {
    const last = knownPages - 1;
    const start = Math.max(1, current - 1);
    const end = Math.min(last - 1, current + 1);
    buttons.push({ page: 0 });
    if (start > 1) buttons.push({ gap: GAP });
    for (let page = start; page <= end; page++) buttons.push({ page });
    if (end < last - 1) buttons.push({ gap: GAP });
    buttons.push({ page: last });
  }
  if (hasMore) buttons.push({ gap: GAP });
  return buttons;
}
