// Commit timestamps: u64 nanoseconds since the epoch, strictly increasing.
// Basing them on the wall clock keeps them increasing across restarts, which
// reconnecting clients rely on (they remember the highest one they saw).
export class CommitClock {
  private current = 0n;

  /** The timestamp of the latest commit. */
  get now(): bigint {
    return this.current;
  }

  /** The timestamp the next commit will get; not taken until `advance`. */
  peekNext(): bigint {
    const wall = BigInt(Date.now()) * 1_000_000n;
    return wall > this.current ? wall : this.current + 1n;
  }

  advance(ts: bigint) {
    if (ts > this.current) this.current = ts;
  }

  /**
   * Takes note of a timestamp a reconnecting client saw, so later ones are
   * not smaller. Values far ahead of the wall clock are not ours and are
   * ignored (they would also overflow the u64 encoding).
   */
  observe(ts: bigint) {
    const limit = BigInt(Date.now() + 60_000) * 1_000_000n;
    if (ts <= limit) this.advance(ts);
  }
}

// A commit's timestamp goes out to every connection it reaches: encoded once for all of them.
let lastEncoded = { ts: -1n, text: "" };

/** Convex's wire form of a u64: base64 of its 8 little-endian bytes. */
export function encodeTimestamp(ts: bigint): string {
  if (lastEncoded.ts === ts) return lastEncoded.text;
  const bytes = Buffer.alloc(8);
  bytes.writeBigUInt64LE(ts);
  lastEncoded = { ts, text: bytes.toString("base64") };
  return lastEncoded.text;
}

export function decodeTimestamp(encoded: string): bigint {
  const bytes = Buffer.from(encoded, "base64");
  return bytes.length === 8 ? bytes.readBigUInt64LE() : 0n;
}
