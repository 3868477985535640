// Texts whose plain (byte) order is the store's order, so that an index on them lists games in
// that order. Every key is ASCII; parts of a composite key are joined so that a shorter part
// still sorts before a longer one that starts the same way.

/** Printable ASCII in the order of case- and accent-blind English collation; a group ranks alike. */
const COLLATION_GROUPS = [
  " ", "_", "-", ",", ";", ":", "!", "?", ".", "'", '"', "(", ")", "[", "]", "{", "}", "@", "*", "/",
  "\\", "&", "#", "%", "`", "^", "+", "<", "=", ">", "|", "~", "$", "0", "1", "2", "3", "4", "5",
  "6", "7", "8", "9", "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg", "Hh", "Ii", "Jj", "Kk", "Ll", "Mm",
  "Nn", "Oo", "Pp", "Qq", "Rr", "Ss", "Tt", "Uu", "Vv", "Ww", "Xx", "Yy", "Zz",
];
const ASCII_RANK = new Map<string, number>();
for (const [rank, group] of COLLATION_GROUPS.entries()) for (const char of group) ASCII_RANK.set(char, rank);

/** Letters that collate as two (æ as ae) or as their base letter without a combining mark. */
const EXPANSIONS: Record<string, string> = { æ: "ae", œ: "oe", ß: "ss", ø: "o", đ: "d", ł: "l", þ: "th" };

const hex4 = (value: number) => value.toString(16).padStart(4, "0");

/**
 * A title's collation key: case and accents do not count, punctuation sorts before digits and
 * digits before letters, as the store's alphabetical order (English collation, base strength).
 * Other scripts follow the Latin letters by code unit.
 */
export function titleSortKey(title: string): string {
  const folded = title
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .replace(/[æœßøđłþ]/g, (char) => EXPANSIONS[char]);
  let key = "";
  for (const char of folded) {
    const code = char.charCodeAt(0);
    if (code < 0x20 || code === 0x7f) continue; // control characters do not collate
    const rank = ASCII_RANK.get(char) ?? (/\s/.test(char) ? 0 : Math.min(0xffff, 0x80 + code));
    key += hex4(rank);
  }
  return `${key}.`;
}

/** A text in ascending code-unit order (the order of JavaScript's `<`). */
export function ascendingText(text: string): string {
  let key = "";
  for (let i = 0; i < text.length; i++) key += hex4(text.charCodeAt(i));
  return `${key}.`;
}

/** A text in descending code-unit order: a text sorts after every longer one it begins. */
export function descendingText(text: string): string {
  let key = "";
  for (let i = 0; i < text.length; i++) key += hex4(0xffff - text.charCodeAt(i));
  return `${key}~`;
}

/** A number as 16 hex digits in ascending numeric order (the IEEE bits, sign-adjusted). */
export function ascendingNumber(value: number): string {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, value + 0); // -0 orders as 0
  let high = view.getUint32(0);
  let low = view.getUint32(4);
  if (high & 0x80000000) {
    high = ~high >>> 0;
    low = ~low >>> 0;
  } else {
    high = (high | 0x80000000) >>> 0;
  }
  return high.toString(16).padStart(8, "0") + low.toString(16).padStart(8, "0");
}

export function descendingNumber(value: number): string {
  return ascendingNumber(value).replace(/[0-9a-f]/g, (digit) => (15 - parseInt(digit, 16)).toString(16));
}

/** A short stable key for a genre name, usable as a field name (FNV-1a, 64 bits). */
export function genreFieldKey(genre: string): string {
  let hash = 0xcbf29ce484222325n;
  for (const byte of new TextEncoder().encode(genre)) {
    hash ^= BigInt(byte);
    hash = (hash * 0x100000001b3n) & 0xffffffffffffffffn;
  }
  return `g${hash.toString(16).padStart(16, "0")}`;
}
