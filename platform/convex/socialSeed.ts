// The demo friendships, a pending request, direct conversations and club chat messages, called by
// the platform's seed (platform/seed) once the community is there. People are named by identifier,
// or by e-mail for the demo accounts; rows naming someone who does not exist are left out.
import { v } from "convex/values";
import type { Id } from "./_generated/dataModel";
import { internalMutation, internalQuery, type MutationCtx } from "./_generated/server";
import { previewOf } from "./model/chatContent";
import { ClubRole } from "./model/clubRoles";
import { pairKey } from "./model/relationships";

const seedMessage = v.object({ from: v.string(), body: v.string() });

export const isEmpty = internalQuery({
  args: {},
  handler: async (ctx) => (await ctx.db.query("friendships").first()) === null,
});

async function findPerson(ctx: MutationCtx, name: string): Promise<Id<"users"> | null> {
  const profile = name.includes("@")
    ? await ctx.db.query("users").withIndex("by_email", (q) => q.eq("email", name)).first()
    : await ctx.db.query("users").withIndex("by_identifier", (q) => q.eq("identifier", name)).unique();
  return profile?._id ?? null;
}

export const insertSocial = internalMutation({
  args: {
    friendships: v.array(v.object({ a: v.string(), b: v.string(), messages: v.array(seedMessage) })),
    requests: v.array(v.object({ from: v.string(), to: v.string() })),
    clubChats: v.array(v.object({ gameSlug: v.string(), messages: v.array(seedMessage) })),
  },
  handler: async (ctx, plan) => {
    const people = new Map<string, Id<"users"> | null>();
    const person = async (name: string) => {
      if (!people.has(name)) people.set(name, await findPerson(ctx, name));
      return people.get(name)!;
    };
    const now = Date.now();
    let written = 0;
    for (const friendship of plan.friendships) {
      const [a, b] = [await person(friendship.a), await person(friendship.b)];
      if (a === null || b === null) continue;
      const key = pairKey(a, b);
      await ctx.db.insert("friendships", { pairKey: key, requesterId: a, recipientId: b, status: "accepted", createdAt: now, acceptedAt: now });
      written++;
      if (friendship.messages.length === 0) continue;
      const conversationId = await ctx.db.insert("conversations", {
        pairKey: key,
        participantA: a,
        participantB: b,
        lastReadAtA: 0,
        lastReadAtB: 0,
        unreadA: 0,
        unreadB: 0,
      });
      // Each side has read up to its own last message: the closing run of the other's is unread, and
      // announced as the new-message toast would.
      let unreadRun: { messageId: Id<"chatMessages">; senderId: Id<"users">; recipientId: Id<"users"> }[] = [];
      for (const message of friendship.messages) {
        const [senderId, recipientId] = message.from === friendship.a ? [a, b] : [b, a];
        const messageId = await ctx.db.insert("chatMessages", { conversationId, senderId, body: message.body, attachments: [], reactions: [] });
        if (unreadRun[0]?.senderId !== senderId) unreadRun = [];
        unreadRun.push({ messageId, senderId, recipientId });
      }
      for (const { messageId, senderId, recipientId } of unreadRun) {
        await ctx.db.insert("chatNotifications", { recipientId, senderId, conversationId, messageId, kind: "chat_message", isRead: false });
      }
      const unread = { a: unreadRun[0].recipientId === a ? unreadRun.length : 0, b: unreadRun[0].recipientId === b ? unreadRun.length : 0 };
      const last = friendship.messages[friendship.messages.length - 1];
      await ctx.db.patch("conversations", conversationId, {
        lastMessagePreview: previewOf({ body: last.body, attachments: [] }),
        lastMessageAt: now,
        unreadA: unread.a,
        unreadB: unread.b,
        lastReadAtA: unread.a === 0 ? now : 0,
        lastReadAtB: unread.b === 0 ? now : 0,
      });
    }
    for (const request of plan.requests) {
      const [from, to] = [await person(request.from), await person(request.to)];
      if (from === null || to === null) continue;
      await ctx.db.insert("friendships", { pairKey: pairKey(from, to), requesterId: from, recipientId: to, status: "pending", createdAt: now });
      written++;
    }
    for (const chat of plan.clubChats) {
      const game = await ctx.db.query("games").withIndex("by_slug", (q) => q.eq("slug", chat.gameSlug)).unique();
      const club = game === null ? null : await ctx.db.query("clubs").withIndex("by_game", (q) => q.eq("gameId", game._id)).first();
      if (club === null) continue;
      for (const message of chat.messages) {
        const senderId = await person(message.from);
        const membership =
          senderId === null
            ? null
            : await ctx.db.query("clubMembers").withIndex("by_club_and_user", (q) => q.eq("clubId", club._id).eq("userId", senderId)).unique();
        if (senderId !== null && membership !== null && membership.role >= ClubRole.Member) await ctx.db.insert("clubChatMessages", { clubId: club._id, senderId, body: message.body, attachments: [], reactions: [] });
      }
    }
    return { relationships: written };
  },
});
