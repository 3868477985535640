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
/** Total length of the cached rows' JSON texts, in characters. */
const MAX_JSON_CHARS = 32 * 1024 * 1024;
/** Larger reads (whole-table scans) are not worth holding on to. */
export const MAX_CACHED_ROWS = 512;

export class RangeCache {
  private readonly byIndex = new Map<string, Map<string, IndexRow[]>>();
  private ranges = 0;
  private jsonChars = 0;

  get(index: string, range: string): IndexRow[] | undefined {
    return this.byIndex.get(index)?.get(range);
  }

  put(index: string, range: string, rows: IndexRow[]) {
    if (rows.length > MAX_CACHED_ROWS) return;
    const size = charsOf(rows);
    if (size > MAX_JSON_CHARS / 16) return;
    // Full: start over rather than track ages; the ranges that matter come back at once.
    if (this.ranges >= MAX_RANGES || this.jsonChars + size > MAX_JSON_CHARS) this.clear();
    let ranges = this.byIndex.get(index);
    if (!ranges) this.byIndex.set(index, (ranges = new Map()));
    const replaced = ranges.get(range);
    if (replaced) this.jsonChars -= charsOf(replaced);
    else this.ranges++;
    ranges.set(range, rows);
    this.jsonChars += size;
  }

  /** Forgets every range read from `index`: a write changed it. */
  invalidate(index: string) {
    const ranges = this.byIndex.get(index);
    if (!ranges) return;
    this.ranges -= ranges.size;
    for (const rows of ranges.values()) this.jsonChars -= charsOf(rows);
    this.byIndex.delete(index);
  }

  clear() {
    this.byIndex.clear();
    this.ranges = 0;
    this.jsonChars = 0;
  }
}

function charsOf(rows: IndexRow[]): number {
  let chars = 0;
  for (const row of rows) chars += row.json.length;
  return chars;
}
