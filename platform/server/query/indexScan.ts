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

/**
 * The part of an index a scan has read: from where it started up to the last
 * row it handed out, or the whole range once it ran past its end. Worked out
 * when a commit asks, not for every row.
 */
class ScannedRange implements KeyRange {
  private lastRow: ResultRow | null = null;
  private finished = false;
  private settled: { lo: Buffer; hi: Buffer | null } | null = null;

  constructor(
    readonly index: string,
    private readonly bounds: { lo: Buffer; hi: Buffer | null },
    private readonly order: ScanOrder,
  ) {}

  returned(row: ResultRow) {
    this.lastRow = row;
    this.settled = null;
  }

  finish() {
    this.finished = true;
    this.settled = null;
  }

  get lo(): Buffer {
    return this.settle().lo;
  }

  get hi(): Buffer | null {
    return this.settle().hi;
  }

  private settle() {
    if (this.settled) return this.settled;
    const { lo, hi } = this.bounds;
    const last = this.lastRow?.key ?? null;
    if (this.order === "asc") {
      this.settled = { lo, hi: this.finished ? hi : last ? keyAfter(last) : lo };
    } else {
      // Nothing read yet: an empty range at the scan's origin.
      this.settled = { lo: this.finished ? lo : (last ?? ABOVE_ALL_KEYS), hi };
    }
    return this.settled;
  }
}

export class IndexScan implements RowSource {
  private buffered: ResultRow[] = [];
  private position = 0;
  private batchSize: number;
  private exhausted = false;
  private readonly readRange: ScannedRange;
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
    this.readRange = new ScannedRange(index, bounds, order);
    readSet.add(this.readRange);
  }

  next(): ResultRow | null {
    if (this.position === this.buffered.length) {
      if (!this.exhausted) this.fetchBatch();
      if (this.position === this.buffered.length) {
        // Asked past the last row: the whole rest of the range has been seen.
        this.readRange.finish();
        return null;
      }
    }
    const row = this.buffered[this.position++];
    this.readRange.returned(row);
    return row;
  }

  private fetchBatch() {
    const rows = this.store.scan(this.index, this.lo, this.hi, this.order, this.batchSize);
    this.buffered = rows.map((row) => new ResultRow(row.keyHex, row.json));
    this.position = 0;
    if (rows.length < this.batchSize) {
      this.exhausted = true;
    } else {
      const last = this.buffered[this.buffered.length - 1].key!;
      if (this.order === "asc") this.lo = keyAfter(last);
      else this.hi = last;
    }
    this.batchSize = Math.min(this.batchSize * 2, MAX_BATCH);
  }
}
