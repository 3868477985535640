// Mentions in comments: finding the one being typed, inserting a chosen one, deciding which to send and
// where to highlight them.
import type { Mention, MentionCandidate } from "./postTypes";

export const MAX_MENTION_SUGGESTIONS = 5;

/** The partial mention ("@" and word characters) that ends at the caret, if any. */
export function activeMention(textBeforeCaret: string): { start: number; query: string } | null {
  const match = /@(\w*)$/.exec(textBeforeCaret);
  return match ? { start: match.index, query: match[1] } : null;
}

/** Candidates whose nickname starts with the typed part in any case, at most five. */
export function suggestMentions(candidates: readonly MentionCandidate[], query: string): MentionCandidate[] {
  const typed = query.toLowerCase();
  return candidates
    .filter((candidate) => candidate.nickname.toLowerCase().startsWith(typed))
    .slice(0, MAX_MENTION_SUGGESTIONS);
}

/** Replaces the partial mention before the caret with "@<nickname> " and puts the caret after the space. */
export function insertMention(text: string, caret: number, nickname: string): { text: string; caret: number } {
  const partial = activeMention(text.slice(0, caret));
  const start = partial ? partial.start : caret;
  const inserted = `@${nickname} `;
  return { text: text.slice(0, start) + inserted + text.slice(caret), caret: start + inserted.length };
}

const escapeRegExp = (value: string) => value.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

/** "@<nickname>" followed by whitespace or the end of the text. */
const mentionPattern = (nickname: string, flags = "") => new RegExp(`@${escapeRegExp(nickname)}(?=\\s|$)`, flags);

/** The remembered mentions that still stand in the text, one per profile. */
export function mentionsToSend(text: string, remembered: ReadonlyMap<string, Mention>): Mention[] {
  const sent = new Map<string, Mention>();
  for (const [nickname, mention] of remembered) {
    if (!sent.has(mention.profileId) && mentionPattern(nickname).test(text)) {
      sent.set(mention.profileId, { profileId: mention.profileId, nickname: mention.nickname });
    }
  }
  return [...sent.values()];
}

export type TextSegment = { text: string; mention?: Mention };

/** The text cut into plain runs and highlighted mentions; longer nicknames win over their prefixes. */
export function mentionSegments(text: string, mentions: readonly Mention[]): TextSegment[] {
  const byLength = [...mentions].filter((m) => m.nickname).sort((a, b) => b.nickname.length - a.nickname.length);
  if (byLength.length === 0) return text ? [{ text }] : [];
  const pattern = new RegExp(byLength.map((m) => `@${escapeRegExp(m.nickname)}(?=\\s|$)`).join("|"), "g");
  const segments: TextSegment[] = [];
  let last = 0;
  for (const match of text.matchAll(pattern)) {
    const mention = byLength.find((m) => `@${m.nickname}` === match[0]);
    if (match.index > last) segments.push({ text: text.slice(last, match.index) });
    segments.push({ text: match[0], mention });
    last = match.index + match[0].length;
  }
  if (last < text.length) segments.push({ text: text.slice(last) });
  return segments;
}
