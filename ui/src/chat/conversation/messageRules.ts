// The rules of a chat thread that do not depend on the screen: reply references, reaction groups,
// read ticks, attachment kinds and the composer's limits.
import type { AttachmentKind, ChatMessage, ChatReaction, ReplyReference } from "./chatTypes";

export const REPLY_PREVIEW_LENGTH = 100;
export const ATTACHMENT_PREVIEW = "📎 Attachment";
export const MESSAGE_MAX_LENGTH = 2000;
const REMAINING_SHOWN_ABOVE = 1600;

export const QUICK_REACTIONS = ["👍", "❤️", "😂", "😮", "😢", "🔥", "🎉", "👏"] as const;

/** What a reply to `message` stores: "you" when the user quotes their own message. */
export function replyReferenceFor(message: ChatMessage, currentUserId: string, authorNickname: string): ReplyReference {
  return {
    messageId: message._id,
    senderNickname: message.senderId === currentUserId ? "you" : authorNickname,
    bodyPreview: message.body ? message.body.slice(0, REPLY_PREVIEW_LENGTH) : ATTACHMENT_PREVIEW,
  };
}

export interface ReactionGroup {
  emoji: string;
  count: number;
  mine: boolean;
}

/** Reactions by emoji, in the order each emoji first appeared. */
export function groupReactions(reactions: ChatReaction[], currentUserId: string): ReactionGroup[] {
  const groups = new Map<string, ReactionGroup>();
  for (const { emoji, profileId } of reactions) {
    const group = groups.get(emoji) ?? { emoji, count: 0, mine: false };
    group.count += 1;
    group.mine ||= profileId === currentUserId;
    groups.set(emoji, group);
  }
  return [...groups.values()];
}

/** Toggling an emoji takes the user's own reaction away when there is one, else adds it. */
export function reactionToggle(reactions: ChatReaction[], emoji: string, currentUserId: string): "add" | "remove" {
  return reactions.some((reaction) => reaction.emoji === emoji && reaction.profileId === currentUserId) ? "remove" : "add";
}

/** The time up to which the other participant has read the conversation. */
export function friendReadMark(
  marks: { participantA: string; lastReadAtA?: number; lastReadAtB?: number } | null | undefined,
  currentUserId: string,
): number {
  if (!marks) return 0;
  return (marks.participantA === currentUserId ? marks.lastReadAtB : marks.lastReadAtA) ?? 0;
}

/** "✓✓" once the friend has read up to the message, else "✓". */
export function readTick(message: Pick<ChatMessage, "_creationTime">, friendReadAt: number): "✓✓" | "✓" {
  return message._creationTime <= friendReadAt ? "✓✓" : "✓";
}

export function attachmentKind(mimeType: string): AttachmentKind {
  if (mimeType.startsWith("video/")) return "video";
  if (mimeType === "image/gif") return "gif";
  return "image";
}

export const capMessageInput = (text: string): string => text.slice(0, MESSAGE_MAX_LENGTH);

/** How many characters are left, once the text is long enough for that to matter. */
export function charactersLeft(text: string): number | null {
  return text.length > REMAINING_SHOWN_ABOVE ? MESSAGE_MAX_LENGTH - text.length : null;
}

/** Whether the composer may send now. */
export function canSend(text: string, hasAttachment: boolean, sending: boolean, signedIn: boolean): boolean {
  return !sending && signedIn && (text.trim() !== "" || hasAttachment);
}
