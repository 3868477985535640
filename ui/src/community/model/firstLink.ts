// The first web address in a post's text, for its link preview.

const ADDRESS_CHAR = `[^\\s<>"'{}|\\\\^\`[\\]]`;
// A leading "www." does not count towards the four characters the address needs.
const LINK = new RegExp(`https?://(?:www\\.|(?!www\\.))${ADDRESS_CHAR}{4,}`, "i");

export function firstLink(text: string): string | null {
  return LINK.exec(text)?.[0] ?? null;
}
