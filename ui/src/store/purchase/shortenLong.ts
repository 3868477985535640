/** Text longer than 13 characters as its first 6, "…" and its last 4; shorter text as it is. */
export function shortenLong(text: string): string {
  return text.length > 13 ? `${text.slice(0, 6)}…${text.slice(-4)}` : text;
}
