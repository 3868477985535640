// What a chat message may carry, for direct and club chats alike: text up to 2000 characters, at
// most 4 attachments that are the sender's own uploads, a reply reference built here from the quoted
// message (never taken from the caller), and reactions from a short emoji text.
import { ConvexError } from "convex/values";
import type { Doc, Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import type { Profile } from "../functions";
import { isValidKey, publicObjectUrl } from "./contentStore";
import { contentTypeFits, extensionOf, mediaKindOfExtension } from "./postMediaTypes";
import type { ChatAttachment, ChatReplyRef } from "./socialValidators";

export const CHAT_BODY_LIMIT = 2_000;
const ATTACHMENT_LIMIT = 4;
const REPLY_PREVIEW_LENGTH = 100;
const ATTACHMENT_PREVIEW = "📎 Attachment";
const EMOJI_LIMIT = 16;

/** The key prefix of a profile's chat attachments, which `storage.getDmAttachmentUploadUrl` hands out. */
export const chatAttachmentKeyPrefix = (profileId: string) => `chat/${profileId}/`;

function checkBody(body: string): string {
  const text = body.trim();
  if (text.length > CHAT_BODY_LIMIT) throw new ConvexError(`A message may be at most ${CHAT_BODY_LIMIT} characters long.`);
  return text;
}

/** Attachments must be the sender's uploads; the public address is derived from the key, not trusted. */
function checkAttachments(sender: Profile, attachments: ChatAttachment[]): ChatAttachment[] {
  if (attachments.length > ATTACHMENT_LIMIT) throw new ConvexError(`A message can carry at most ${ATTACHMENT_LIMIT} files.`);
  return attachments.map((attachment) => {
    const key = attachment.storageKey;
    const name = key.slice(chatAttachmentKeyPrefix(sender._id).length);
    if (!key.startsWith(chatAttachmentKeyPrefix(sender._id)) || !isValidKey(key) || name.includes("/")) {
      throw new ConvexError("Attachments must be uploaded through the chat composer.");
    }
    const mimeType = attachment.mimeType.trim().toLowerCase();
    const extension = extensionOf(name);
    if (!contentTypeFits(extension, mimeType)) throw new ConvexError("Attach an image or a video.");
    // The kind screens render by follows the file, whatever the caller called it.
    const kind = mediaKindOfExtension(extension) === "video" ? "video" : extension === "gif" ? "gif" : "image";
    return { kind, storageKey: key, publicUrl: publicObjectUrl(key), mimeType };
  });
}

/**
 * A new message's fields from what the sender wrote. `findInChat` answers the message a reply names
 * when it lies in the same chat, else null.
 */
export async function newMessage(
  ctx: QueryCtx,
  sender: Profile,
  written: { body: string; attachments?: ChatAttachment[]; replyTo?: ChatReplyRef },
  findInChat: (messageId: string) => Promise<Doc<"chatMessages"> | Doc<"clubChatMessages"> | null>,
) {
  const body = checkBody(written.body);
  const attachments = checkAttachments(sender, written.attachments ?? []);
  if (body === "" && attachments.length === 0) throw new ConvexError("Write a message or attach a file.");
  const replyTo =
    written.replyTo === undefined ? undefined : await replyReference(ctx, sender, await findInChat(written.replyTo.messageId));
  return { senderId: sender._id, body, attachments, reactions: [], replyTo };
}

export function previewOf(message: Pick<Doc<"chatMessages">, "body" | "attachments">): string {
  if (message.body !== "") return message.body.slice(0, REPLY_PREVIEW_LENGTH);
  return message.attachments.length > 0 ? ATTACHMENT_PREVIEW : "";
}

/** The reply reference of a message quoting `quoted`: "you" when the author quotes themself. */
async function replyReference(
  ctx: QueryCtx,
  sender: Profile,
  quoted: Doc<"chatMessages"> | Doc<"clubChatMessages"> | null,
): Promise<ChatReplyRef> {
  if (quoted === null || quoted.deletedAt !== undefined) throw new ConvexError("The message you reply to is no longer available.");
  const author = quoted.senderId === sender._id ? null : await ctx.db.get("users", quoted.senderId);
  return {
    messageId: quoted._id,
    senderNickname: quoted.senderId === sender._id ? "you" : (author?.nickname ?? author?.identifier ?? "Former member"),
    bodyPreview: previewOf(quoted),
  };
}

function checkEmoji(emoji: string): string {
  const text = emoji.trim();
  if (text === "" || text.length > EMOJI_LIMIT || /[\s<>]/.test(text)) throw new ConvexError("Choose an emoji to react with.");
  return text;
}

/** The reactions a message has after the caller adds or removes one; deleted messages take none. */
export function reactionsAfter(
  message: Doc<"chatMessages"> | Doc<"clubChatMessages">,
  emoji: string,
  profileId: Id<"users">,
  add: boolean,
): Doc<"chatMessages">["reactions"] {
  if (message.deletedAt !== undefined) throw new ConvexError("This message was deleted.");
  const checked = checkEmoji(emoji);
  const others = message.reactions.filter((r) => !(r.emoji === checked && r.profileId === profileId));
  if (!add) return others;
  return others.length === message.reactions.length ? [...message.reactions, { emoji: checked, profileId }] : message.reactions;
}

/**
 * What deleting a message writes, or null when it is deleted already: it keeps its place in the
 * history and loses everything it said.
 */
export function deletionOf(message: Doc<"chatMessages"> | Doc<"clubChatMessages">) {
  if (message.deletedAt !== undefined) return null;
  return { body: "", attachments: [], reactions: [], replyTo: undefined, deletedAt: Date.now() };
}

export function messageShape(message: Doc<"chatMessages"> | Doc<"clubChatMessages">) {
  return {
    _id: message._id,
    _creationTime: message._creationTime,
    senderId: message.senderId,
    body: message.body,
    attachments: message.attachments,
    reactions: message.reactions,
    ...(message.replyTo ? { replyTo: message.replyTo } : {}),
    ...(message.deletedAt !== undefined ? { deletedAt: message.deletedAt } : {}),
  };
}

/** "@handle" names the profile as a whole word. */
export function mentions(body: string, identifier: string): boolean {
  const escaped = identifier.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
  return new RegExp(`(^|[^A-Za-z0-9_])@${escaped}(?![A-Za-z0-9_])`, "i").test(body);
}
