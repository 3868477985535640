// Order-preserving binary encoding of Convex values.
//
// Index keys are compared by SQLite as BLOBs (memcmp, then length), so the
// encoding must sort exactly like Convex orders values: undefined < null <
// int64 < float64 < boolean < string < bytes < array < object, and within a
// type by value. Every encoded value is self-delimiting, so a concatenation of
// encoded values sorts like the tuple of those values.
import type { Value } from "convex/values";

const TAG_UNDEFINED = 0x01;
const TAG_NULL = 0x02;
const TAG_INT64 = 0x03;
const TAG_FLOAT64 = 0x04;
const TAG_BOOLEAN = 0x05;
const TAG_STRING = 0x06;
const TAG_BYTES = 0x07;
const TAG_ARRAY = 0x08;
const TAG_OBJECT = 0x09;

// Inside strings and bytes a 0x00 byte is written as 0x00 0xFF; a value ends
// with 0x00 0x01, which sorts before any continuation.
const ESCAPE = 0xff;
const TERMINATOR = 0x01;
// Arrays and objects end with 0x00, below every tag.
const END_OF_SEQUENCE = 0x00;

const textEncoder = new TextEncoder();

class ByteWriter {
  private bytes = new Uint8Array(64);
  length = 0;

  push(byte: number) {
    this.reserve(1);
    this.bytes[this.length++] = byte;
  }

  pushAll(source: Uint8Array) {
    this.reserve(source.length);
    this.bytes.set(source, this.length);
    this.length += source.length;
  }

  toBuffer(): Buffer {
    return Buffer.from(this.bytes.subarray(0, this.length));
  }

  private reserve(extra: number) {
    if (this.length + extra <= this.bytes.length) return;
    let size = this.bytes.length * 2;
    while (size < this.length + extra) size *= 2;
    const grown = new Uint8Array(size);
    grown.set(this.bytes.subarray(0, this.length));
    this.bytes = grown;
  }
}

function writeEscaped(writer: ByteWriter, data: Uint8Array) {
  for (const byte of data) {
    writer.push(byte);
    if (byte === 0x00) writer.push(ESCAPE);
  }
  writer.push(0x00);
  writer.push(TERMINATOR);
}

const scratch = new DataView(new ArrayBuffer(8));

function writeFloat64(writer: ByteWriter, n: number) {
  scratch.setFloat64(0, n, false);
  const negative = (scratch.getUint8(0) & 0x80) !== 0;
  for (let i = 0; i < 8; i++) {
    const byte = scratch.getUint8(i);
    // Negative numbers: invert every bit so larger magnitudes sort first.
    // Positive numbers: flip the sign bit so they sort after negatives.
    writer.push(negative ? ~byte & 0xff : i === 0 ? byte ^ 0x80 : byte);
  }
}

function writeInt64(writer: ByteWriter, n: bigint) {
  scratch.setBigInt64(0, n, false);
  writer.push(scratch.getUint8(0) ^ 0x80);
  for (let i = 1; i < 8; i++) writer.push(scratch.getUint8(i));
}

function writeValue(writer: ByteWriter, value: Value | undefined) {
  if (value === undefined) {
    writer.push(TAG_UNDEFINED);
  } else if (value === null) {
    writer.push(TAG_NULL);
  } else if (typeof value === "bigint") {
    writer.push(TAG_INT64);
    writeInt64(writer, value);
  } else if (typeof value === "number") {
    writer.push(TAG_FLOAT64);
    writeFloat64(writer, value);
  } else if (typeof value === "boolean") {
    writer.push(TAG_BOOLEAN);
    writer.push(value ? 1 : 0);
  } else if (typeof value === "string") {
    writer.push(TAG_STRING);
    writeEscaped(writer, textEncoder.encode(value));
  } else if (value instanceof ArrayBuffer) {
    writer.push(TAG_BYTES);
    writeEscaped(writer, new Uint8Array(value));
  } else if (Array.isArray(value)) {
    writer.push(TAG_ARRAY);
    for (const element of value) writeValue(writer, element);
    writer.push(END_OF_SEQUENCE);
  } else if (typeof value === "object") {
    writer.push(TAG_OBJECT);
    const record = value as Record<string, Value>;
    for (const key of Object.keys(record).sort(compareUtf8)) {
      if (record[key] === undefined) continue;
      writeValue(writer, key);
      writeValue(writer, record[key]);
    }
    writer.push(END_OF_SEQUENCE);
  } else {
    throw new Error(`Cannot index a value of type ${typeof value}`);
  }
}

function compareUtf8(a: string, b: string): number {
  return Buffer.compare(Buffer.from(a, "utf8"), Buffer.from(b, "utf8"));
}

/** Encodes a tuple of values into one sortable key. */
export function encodeKey(values: ReadonlyArray<Value | undefined>): Buffer {
  const writer = new ByteWriter();
  for (const value of values) writeValue(writer, value);
  return writer.toBuffer();
}

/**
 * The smallest key greater than every key that starts with `prefix`, or null
 * when no such key exists (the prefix is empty or all 0xFF).
 */
export function prefixSuccessor(prefix: Buffer): Buffer | null {
  const next = Buffer.from(prefix);
  for (let i = next.length - 1; i >= 0; i--) {
    if (next[i] !== 0xff) {
      next[i]++;
      return next.subarray(0, i + 1);
    }
  }
  return null;
}
