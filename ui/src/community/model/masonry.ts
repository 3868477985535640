// Post feeds in columns: how many at a viewport width, and which item goes where.

export interface ColumnCounts {
  base: number;
  md?: number;
  lg?: number;
}

/** From 1024 px the "lg" count, from 768 px "md", else "base"; a missing count falls to the next smaller. */
export function columnCountFor(width: number, counts: ColumnCounts): number {
  const md = counts.md ?? counts.base;
  const lg = counts.lg ?? md;
  if (width >= 1024) return lg;
  if (width >= 768) return md;
  return counts.base;
}

/** Item i goes to column i mod n, keeping the feed's order within each column. */
export function distributeToColumns<Item>(items: readonly Item[], columns: number): Item[][] {
  const count = Math.max(1, Math.floor(columns));
  const result: Item[][] = Array.from({ length: count }, () => []);
  items.forEach((item, index) => result[index % count].push(item));
  return result;
}

/** Cards of one page fade in one after another. */
export const fadeInDelay = (index: number, pageSize: number) => (index % pageSize) * 0.04;
