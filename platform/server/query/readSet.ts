// The index key ranges a function read, used to decide which subscriptions
// a commit can have changed.
import type { DocumentWrite } from "../storage/documentStore.ts";

/** Keys of `index` with lo <= key < hi; hi null means no upper bound. */
export interface KeyRange {
  index: string;
  lo: Buffer;
  hi: Buffer | null;
}

export function rangeContains(range: KeyRange, key: Buffer): boolean {
  return Buffer.compare(range.lo, key) <= 0 && (range.hi === null || Buffer.compare(key, range.hi) < 0);
}

export class ReadSet {
  readonly ranges: KeyRange[] = [];

  /** Adds a range; the caller may widen it later while it scans further. */
  add(range: KeyRange): KeyRange {
    this.ranges.push(range);
    return range;
  }

  touchedBy(writes: ReadonlyArray<DocumentWrite>): boolean {
    for (const write of writes) {
      for (const { index, key } of write.keys) {
        for (const range of this.ranges) {
          if (range.index === index && rangeContains(range, key)) return true;
        }
      }
    }
    return false;
  }
}
