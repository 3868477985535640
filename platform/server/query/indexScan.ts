// Walks an index range in batches and records, as it goes, the part of the
// range it has read so that later writes elsewhere do not count as reads.
import type { DocumentStore, ScanOrder } from "../storage/documentStore.ts";
import type { KeyRange, ReadSet } from "./readSet.ts";
import { ResultRow, type RowSource } from "./resultRow.ts";

// Above every encoded key: keys start with a type tag no larger than 0x09.
const ABOVE_ALL_KEYS = Buffer.from([0xff]);
const DEFAULT_FIRST_BATCH = 16;
const MAX_BATCH = 512;

/** The smallest key greater than `key`. */
export function keyAfter(key: Buffer): Buffer {
  return Buffer.concat([key, Buffer.from([0])]);
}

export class IndexScan implements RowSource {
  private buffered: ResultRow[] = [];
  private position = 0;
  private batchSize: number;
  private exhausted = false;
  private readonly readRange: KeyRange;
  private lo: Buffer;
  private hi: Buffer | null;

  constructor(
    private readonly store: DocumentStore,
    private readonly index: string,
    bounds: { lo: Buffer; hi: Buffer | null },
    private readonly order: ScanOrder,
    readSet: ReadSet,
    /** How many rows the caller expects to need, to size the first read. */
    expectedRows = DEFAULT_FIRST_BATCH,
  ) {
    this.batchSize = Math.max(1, Math.min(expectedRows, MAX_BATCH));
    this.lo = bounds.lo;
    this.hi = bounds.hi;
    // Nothing has been read yet: start with an empty range at the scan's origin.
    this.readRange = readSet.add(
      order === "asc"
        ? { index, lo: bounds.lo, hi: bounds.lo }
        : { index, lo: ABOVE_ALL_KEYS, hi: bounds.hi },
    );
  }

  next(): ResultRow | null {
    if (this.position === this.buffered.length) {
      if (!this.exhausted) this.fetchBatch();
      if (this.position === this.buffered.length) {
        // Asked past the last row: the whole rest of the range has been seen.
        if (this.order === "asc") this.readRange.hi = this.hi;
        else this.readRange.lo = this.lo;
        return null;
      }
    }
    const row = this.buffered[this.position++];
    const key = row.key!;
    if (this.order === "asc") this.readRange.hi = keyAfter(key);
    else this.readRange.lo = key;
    return row;
  }

  private fetchBatch() {
    const rows = this.store.scan(this.index, this.lo, this.hi, this.order, this.batchSize);
    this.buffered = rows.map((row) => new ResultRow(row.key, row.json));
    this.position = 0;
    if (rows.length < this.batchSize) {
      this.exhausted = true;
    } else {
      const last = rows[rows.length - 1].key;
      if (this.order === "asc") this.lo = keyAfter(last);
      else this.hi = last;
    }
    this.batchSize = Math.min(this.batchSize * 2, MAX_BATCH);
  }
}
