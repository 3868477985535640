// The words a store search matches: runs of letters and digits, lower-cased.

export function searchWords(text: string): string[] {
  return text.toLowerCase().match(/[\p{L}\p{N}]+/gu) ?? [];
}

/** The first text after every text that starts with `prefix` (its last character, one higher). */
export function prefixEnd(prefix: string): string {
  const last = String.fromCodePoint(prefix.codePointAt(prefix.length - 1)!);
  return prefix.slice(0, prefix.length - last.length) + String.fromCodePoint(last.codePointAt(0)! + 1);
}
