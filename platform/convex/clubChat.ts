// A club's group chat: its members and above read and write; moderators and above may delete any
// message, everyone else only their own.
import { paginationOptsValidator } from "convex/server";
import { ConvexError, v } from "convex/values";
import type { Id } from "./_generated/dataModel";
import type { MutationCtx, QueryCtx } from "./_generated/server";
import { userMutation, userQuery, type Profile } from "./functions";
import {
  deletionOf,
  messageShape,
  newMessage,
  reactionsAfter,
} from "./model/chatContent";
import { clubChatRole, clubReadMark, requireClubChatRole } from "./model/clubChatRecords";
import { findClub } from "./model/clubRecords";
import { ClubRole } from "./model/clubRoles";
import { emptyPage } from "./model/pagination";
import { chatAttachment, chatReplyRef } from "./model/socialValidators";

const MESSAGE_GONE = "This message is no longer available.";

async function clubMessageFor(ctx: QueryCtx & { profile: Profile }, messageId: string) {
  const id = ctx.db.normalizeId("clubChatMessages", messageId);
  const message = id === null ? null : await ctx.db.get("clubChatMessages", id);
  if (message === null) throw new ConvexError(MESSAGE_GONE);
  const role = await requireClubChatRole(ctx, message.clubId, ctx.profile);
  return { message, role };
}

async function requireClub(ctx: QueryCtx, clubId: string): Promise<Id<"clubs">> {
  const club = await findClub(ctx, clubId);
  if (club === null) throw new ConvexError("This club is no longer available.");
  return club._id;
}

export const listMessages = userQuery({
  args: { clubId: v.string(), paginationOpts: paginationOptsValidator },
  handler: async (ctx, { clubId, paginationOpts }) => {
    const club = await findClub(ctx, clubId);
    type Item = ReturnType<typeof messageShape> & { senderNickname: string; senderAvatarUrl: string | null };
    if (club === null || (await clubChatRole(ctx, club._id, ctx.profile)) === null) return emptyPage<Item>();
    const result = await ctx.db
      .query("clubChatMessages")
      .withIndex("by_club", (q) => q.eq("clubId", club._id))
      .order("desc")
      .paginate(paginationOpts);
    const page: Item[] = [];
    for (const message of result.page) {
      const sender = await ctx.db.get("users", message.senderId);
      page.push({
        ...messageShape(message),
        senderNickname: sender?.nickname ?? sender?.identifier ?? "Former member",
        senderAvatarUrl: sender?.avatarUrl ?? null,
      });
    }
    return { ...result, page };
  },
});

export const sendMessage = userMutation({
  args: {
    clubId: v.string(),
    body: v.string(),
    attachments: v.optional(v.array(chatAttachment)),
    replyTo: v.optional(chatReplyRef),
  },
  handler: async (ctx, args) => {
    const clubId = await requireClub(ctx, args.clubId);
    await requireClubChatRole(ctx, clubId, ctx.profile);
    const message = await newMessage(ctx, ctx.profile, args, async (messageId) => {
      const id = ctx.db.normalizeId("clubChatMessages", messageId);
      const quoted = id === null ? null : await ctx.db.get("clubChatMessages", id);
      return quoted?.clubId === clubId ? quoted : null;
    });
    const messageId = await ctx.db.insert("clubChatMessages", { clubId, ...message });
    const sent = await ctx.db.get("clubChatMessages", messageId);
    await markRead(ctx, clubId, ctx.profile._id, sent!._creationTime);
    return messageId;
  },
});

async function markRead(ctx: MutationCtx, clubId: Id<"clubs">, userId: Id<"users">, at: number) {
  const mark = await clubReadMark(ctx, clubId, userId);
  if (mark === null) await ctx.db.insert("clubChatReads", { clubId, userId, lastReadAt: at });
  else if (mark.lastReadAt < at) await ctx.db.patch("clubChatReads", mark._id, { lastReadAt: at });
}

/** Marks the chat read up to its newest message, so one sent meanwhile still counts as unread. */
export const markAsRead = userMutation({
  args: { clubId: v.string() },
  handler: async (ctx, args) => {
    const clubId = await requireClub(ctx, args.clubId);
    await requireClubChatRole(ctx, clubId, ctx.profile);
    const newest = await ctx.db
      .query("clubChatMessages")
      .withIndex("by_club", (q) => q.eq("clubId", clubId))
      .order("desc")
      .first();
    if (newest !== null) await markRead(ctx, clubId, ctx.profile._id, newest._creationTime);
    return null;
  },
});

function reaction(add: boolean) {
  return userMutation({
    args: { messageId: v.string(), emoji: v.string() },
    handler: async (ctx, { messageId, emoji }) => {
      const { message } = await clubMessageFor(ctx, messageId);
      await ctx.db.patch("clubChatMessages", message._id, { reactions: reactionsAfter(message, emoji, ctx.profile._id, add) });
      return null;
    },
  });
}

export const addReaction = reaction(true);

export const removeReaction = reaction(false);

export const deleteMessage = userMutation({
  args: { messageId: v.string() },
  handler: async (ctx, { messageId }) => {
    const { message, role } = await clubMessageFor(ctx, messageId);
    if (message.senderId !== ctx.profile._id && role < ClubRole.Moderator) {
      throw new ConvexError("Only the author or the club's moderators can delete this message.");
    }
    const deletion = deletionOf(message);
    if (deletion !== null) await ctx.db.patch("clubChatMessages", message._id, deletion);
    return null;
  },
});
