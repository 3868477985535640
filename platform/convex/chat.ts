// Direct messages between friends: conversations with per-side read marks and unread counts, messages
// newest first, reactions, deletion by the author, and the notifications the new-message toast shows.
import { paginationOptsValidator } from "convex/server";
import { ConvexError, v } from "convex/values";
import type { QueryCtx } from "./_generated/server";
import { userMutation, userQuery, type Profile } from "./functions";
import {
  deletionOf,
  mentions,
  messageShape,
  newMessage,
  previewOf,
  reactionsAfter,
} from "./model/chatContent";
import { checkMayMessage, conversationFor, messageFor, requireConversation } from "./model/conversations";
import { emptyPage } from "./model/pagination";
import { preferencesOf } from "./model/preferences";
import { pairKey } from "./model/relationships";
import { chatAttachment, chatReplyRef } from "./model/socialValidators";

async function myConversations(ctx: QueryCtx & { profile: Profile }) {
  const me = ctx.profile._id;
  const asA = await ctx.db.query("conversations").withIndex("by_participantA", (q) => q.eq("participantA", me)).collect();
  const asB = await ctx.db.query("conversations").withIndex("by_participantB", (q) => q.eq("participantB", me)).collect();
  return [
    ...asA.map((conversation) => ({ conversation, isA: true, friendId: conversation.participantB })),
    ...asB.map((conversation) => ({ conversation, isA: false, friendId: conversation.participantA })),
  ];
}

export const getUnreadCount = userQuery({
  args: {},
  handler: async (ctx) =>
    (await myConversations(ctx)).reduce((sum, { conversation, isA }) => sum + (isA ? conversation.unreadA : conversation.unreadB), 0),
});

export const listConversations = userQuery({
  args: {},
  handler: async (ctx) =>
    (await myConversations(ctx))
      .map(({ conversation, isA, friendId }) => ({
        _id: conversation._id,
        friendId,
        lastMessagePreview: conversation.lastMessagePreview ?? null,
        lastMessageAt: conversation.lastMessageAt ?? null,
        unreadCount: isA ? conversation.unreadA : conversation.unreadB,
      }))
      .sort((a, b) => (b.lastMessageAt ?? 0) - (a.lastMessageAt ?? 0)),
});

/** The conversation with a friend, made on first use. */
export const getOrCreateConversation = userMutation({
  args: { friendProfileId: v.string() },
  handler: async (ctx, { friendProfileId }) => {
    const friendId = ctx.db.normalizeId("users", friendProfileId);
    if (friendId === null || friendId === ctx.profile._id) throw new ConvexError("You can only message your friends.");
    await checkMayMessage(ctx, ctx.profile._id, friendId);
    const key = pairKey(ctx.profile._id, friendId);
    const existing = await ctx.db.query("conversations").withIndex("by_pair", (q) => q.eq("pairKey", key)).unique();
    if (existing !== null) return existing._id;
    return await ctx.db.insert("conversations", {
      pairKey: key,
      participantA: ctx.profile._id,
      participantB: friendId,
      lastReadAtA: 0,
      lastReadAtB: 0,
      unreadA: 0,
      unreadB: 0,
    });
  },
});

/** The read marks of a conversation of the caller's; null for any other. */
export const getConversation = userQuery({
  args: { conversationId: v.string() },
  handler: async (ctx, { conversationId }) => {
    const side = await conversationFor(ctx, ctx.profile, conversationId);
    if (side === null) return null;
    const { conversation, friendId } = side;
    return {
      _id: conversation._id,
      participantA: conversation.participantA,
      participantB: conversation.participantB,
      friendId,
      lastReadAtA: conversation.lastReadAtA,
      lastReadAtB: conversation.lastReadAtB,
    };
  },
});

export const listMessages = userQuery({
  args: { conversationId: v.string(), paginationOpts: paginationOptsValidator },
  handler: async (ctx, { conversationId, paginationOpts }) => {
    const side = await conversationFor(ctx, ctx.profile, conversationId);
    if (side === null) return emptyPage<ReturnType<typeof messageShape>>();
    const result = await ctx.db
      .query("chatMessages")
      .withIndex("by_conversation", (q) => q.eq("conversationId", side.conversation._id))
      .order("desc")
      .paginate(paginationOpts);
    return { ...result, page: result.page.map(messageShape) };
  },
});

export const sendMessage = userMutation({
  args: {
    conversationId: v.string(),
    body: v.string(),
    attachments: v.optional(v.array(chatAttachment)),
    replyTo: v.optional(chatReplyRef),
  },
  handler: async (ctx, args) => {
    const { conversation, isA, friendId } = await requireConversation(ctx, ctx.profile, args.conversationId);
    await checkMayMessage(ctx, ctx.profile._id, friendId);
    const message = await newMessage(ctx, ctx.profile, args, async (messageId) => {
      const id = ctx.db.normalizeId("chatMessages", messageId);
      const quoted = id === null ? null : await ctx.db.get("chatMessages", id);
      return quoted?.conversationId === conversation._id ? quoted : null;
    });
    const messageId = await ctx.db.insert("chatMessages", { conversationId: conversation._id, ...message });
    await ctx.db.patch("conversations", conversation._id, {
      lastMessagePreview: previewOf(message),
      lastMessageAt: Date.now(),
      ...(isA ? { unreadB: conversation.unreadB + 1 } : { unreadA: conversation.unreadA + 1 }),
    });
    const recipient = await ctx.db.get("users", friendId);
    if (recipient !== null && !(await preferencesOf(ctx, friendId)).doNotDisturb) {
      await ctx.db.insert("chatNotifications", {
        recipientId: friendId,
        senderId: ctx.profile._id,
        conversationId: conversation._id,
        messageId,
        kind: mentions(message.body, recipient.identifier) ? "chat_mention" : "chat_message",
        isRead: false,
      });
    }
    return messageId;
  },
});

export const markAsRead = userMutation({
  args: { conversationId: v.string() },
  handler: async (ctx, { conversationId }) => {
    const { conversation, isA } = await requireConversation(ctx, ctx.profile, conversationId);
    const now = Date.now();
    await ctx.db.patch("conversations", conversation._id, isA ? { unreadA: 0, lastReadAtA: now } : { unreadB: 0, lastReadAtB: now });
    const unread = await ctx.db
      .query("chatNotifications")
      .withIndex("by_recipient_conversation_and_read", (q) =>
        q.eq("recipientId", ctx.profile._id).eq("conversationId", conversation._id).eq("isRead", false),
      )
      .collect();
    for (const notification of unread) await ctx.db.patch("chatNotifications", notification._id, { isRead: true });
    return null;
  },
});

function reaction(add: boolean) {
  return userMutation({
    args: { messageId: v.string(), emoji: v.string() },
    handler: async (ctx, { messageId, emoji }) => {
      const { message } = await messageFor(ctx, ctx.profile, messageId);
      await ctx.db.patch("chatMessages", message._id, { reactions: reactionsAfter(message, emoji, ctx.profile._id, add) });
      return null;
    },
  });
}

export const addReaction = reaction(true);

export const removeReaction = reaction(false);

export const deleteMessage = userMutation({
  args: { messageId: v.string() },
  handler: async (ctx, { messageId }) => {
    const { message } = await messageFor(ctx, ctx.profile, messageId);
    if (message.senderId !== ctx.profile._id) throw new ConvexError("You can only delete your own messages.");
    const deletion = deletionOf(message);
    if (deletion !== null) await ctx.db.patch("chatMessages", message._id, deletion);
    return null;
  },
});

/** The newest notification of an unread message; none while the caller has do-not-disturb on. */
export const getLatestUnreadNotification = userQuery({
  args: {},
  handler: async (ctx) => {
    if ((await preferencesOf(ctx, ctx.profile._id)).doNotDisturb) return null;
    const latest = await ctx.db
      .query("chatNotifications")
      .withIndex("by_recipient_and_read", (q) => q.eq("recipientId", ctx.profile._id).eq("isRead", false))
      .order("desc")
      .first();
    if (latest === null) return null;
    const sender = await ctx.db.get("users", latest.senderId);
    return {
      _id: latest._id,
      kind: latest.kind,
      conversationId: latest.conversationId,
      senderNickname: sender?.nickname ?? sender?.identifier ?? "Former member",
      senderIdentifier: sender?.identifier ?? null,
      senderAvatarUrl: sender?.avatarUrl ?? null,
    };
  },
});
