// Results of recent index range reads, per index, until a write touches that
// index. After a commit every live query it touched runs again, and many of
// them read the same range (a counter every user watches, the first page of
// the store): the first run reads SQLite, the others reuse its rows.
//
// A write drops the cached ranges of every index it changes before the next
// read, and a rollback drops everything (rows read inside the undone
// transaction never committed), so a cached range is always what SQLite would
// answer now.
import type { IndexRow } from "./documentStore.ts";

const MAX_RANGES = 512;
/** Larger reads (whole-table scans) are not worth holding on to. */
export const MAX_CACHED_ROWS = 512;

export class RangeCache {
  private readonly byIndex = new Map<string, Map<string, IndexRow[]>>();
  private ranges = 0;

  get(index: string, range: string): IndexRow[] | undefined {
    return this.byIndex.get(index)?.get(range);
  }

  put(index: string, range: string, rows: IndexRow[]) {
    if (rows.length > MAX_CACHED_ROWS) return;
    if (this.ranges >= MAX_RANGES) this.clear();
    let ranges = this.byIndex.get(index);
    if (!ranges) this.byIndex.set(index, (ranges = new Map()));
    if (!ranges.has(range)) this.ranges++;
    ranges.set(range, rows);
  }

  /** Forgets every range read from `index`: a write changed it. */
  invalidate(index: string) {
    const ranges = this.byIndex.get(index);
    if (!ranges) return;
    this.ranges -= ranges.size;
    this.byIndex.delete(index);
  }

  clear() {
    this.byIndex.clear();
    this.ranges = 0;
  }
}
