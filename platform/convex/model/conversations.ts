// Direct conversations: who is in one, which side the caller is, and the rule for writing in it.
import { ConvexError } from "convex/values";
import type { Doc, Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import type { Profile } from "../functions";
import { areFriends, isBlockedEitherWay } from "./relationships";

export const CONVERSATION_GONE = "This conversation is not available.";

export type Side = { conversation: Doc<"conversations">; isA: boolean; friendId: Id<"users"> };

/** The conversation with the caller's side in it, or null when it does not exist or is not theirs. */
export async function conversationFor(ctx: QueryCtx, profile: Profile, conversationId: string): Promise<Side | null> {
  const id = ctx.db.normalizeId("conversations", conversationId);
  const conversation = id === null ? null : await ctx.db.get("conversations", id);
  if (conversation === null) return null;
  if (conversation.participantA === profile._id) return { conversation, isA: true, friendId: conversation.participantB };
  if (conversation.participantB === profile._id) return { conversation, isA: false, friendId: conversation.participantA };
  return null;
}

export async function requireConversation(ctx: QueryCtx, profile: Profile, conversationId: string): Promise<Side> {
  const side = await conversationFor(ctx, profile, conversationId);
  if (side === null) throw new ConvexError(CONVERSATION_GONE);
  return side;
}

/** Only friends write to each other, and nobody writes across a block. */
export async function checkMayMessage(ctx: QueryCtx, senderId: Id<"users">, recipientId: Id<"users">): Promise<void> {
  if (await isBlockedEitherWay(ctx, senderId, recipientId)) throw new ConvexError("You can't message this user.");
  if (!(await areFriends(ctx, senderId, recipientId))) throw new ConvexError("You can only message your friends.");
}

/** A message of a conversation the caller is in. */
export async function messageFor(ctx: QueryCtx, profile: Profile, messageId: string) {
  const id = ctx.db.normalizeId("chatMessages", messageId);
  const message = id === null ? null : await ctx.db.get("chatMessages", id);
  const side = message === null ? null : await conversationFor(ctx, profile, message.conversationId);
  if (message === null || side === null) throw new ConvexError("This message is no longer available.");
  return { message, side };
}
