// Document ids: opaque base32 strings that carry the number of their table,
// so an id can be checked against a table without reading the database.
//
// Layout before encoding: 16 random bytes, the table number as a varint and a
// Fletcher-16 checksum of everything before it.
import { randomBytes } from "node:crypto";

const ALPHABET = "0123456789abcdefghjkmnpqrstvwxyz";
const DECODE = new Map([...ALPHABET].map((char, index) => [char, index]));
const RANDOM_BYTES = 16;

function fletcher16(data: Uint8Array): [number, number] {
  let a = 0;
  let b = 0;
  for (const byte of data) {
    a = (a + byte) % 255;
    b = (b + a) % 255;
  }
  return [a, b];
}

function toBase32(bytes: Uint8Array): string {
  let out = "";
  let buffer = 0;
  let bits = 0;
  for (const byte of bytes) {
    buffer = (buffer << 8) | byte;
    bits += 8;
    while (bits >= 5) {
      out += ALPHABET[(buffer >> (bits - 5)) & 31];
      bits -= 5;
    }
    buffer &= (1 << bits) - 1;
  }
  if (bits > 0) out += ALPHABET[(buffer << (5 - bits)) & 31];
  return out;
}

function fromBase32(text: string): Uint8Array | null {
  const out: number[] = [];
  let buffer = 0;
  let bits = 0;
  for (const char of text) {
    const digit = DECODE.get(char);
    if (digit === undefined) return null;
    buffer = (buffer << 5) | digit;
    bits += 5;
    if (bits >= 8) {
      out.push((buffer >> (bits - 8)) & 0xff);
      bits -= 8;
    }
    buffer &= (1 << bits) - 1;
  }
  // Leftover bits must be the zero padding written by toBase32, no longer.
  if (buffer !== 0 || Math.ceil((out.length * 8) / 5) !== text.length) return null;
  return Uint8Array.from(out);
}

export function newDocumentId(tableNumber: number): string {
  const body: number[] = [...randomBytes(RANDOM_BYTES)];
  let n = tableNumber;
  while (n >= 0x80) {
    body.push((n & 0x7f) | 0x80);
    n >>>= 7;
  }
  body.push(n);
  const [a, b] = fletcher16(Uint8Array.from(body));
  return toBase32(Uint8Array.from([...body, a, b]));
}

/** The table number inside a well-formed id, or null for anything else. */
export function tableNumberOfId(id: string): number | null {
  if (id.length < 30 || id.length > 40) return null;
  const bytes = fromBase32(id);
  if (bytes === null || bytes.length < RANDOM_BYTES + 3) return null;
  const body = bytes.subarray(0, bytes.length - 2);
  const [a, b] = fletcher16(body);
  if (bytes[bytes.length - 2] !== a || bytes[bytes.length - 1] !== b) return null;
  let tableNumber = 0;
  let shift = 0;
  for (let i = RANDOM_BYTES; i < body.length; i++) {
    const byte = body[i];
    tableNumber += (byte & 0x7f) * 2 ** shift;
    shift += 7;
    const last = (byte & 0x80) === 0;
    if (last !== (i === body.length - 1)) return null;
  }
  return tableNumber;
}
