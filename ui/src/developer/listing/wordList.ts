// Adding a typed word to a word list: trimmed, without empties or duplicates.

export function addWord(words: string[], typed: string): string[] {
  const word = typed.trim();
  return word && !words.includes(word) ? [...words, word] : words;
}
