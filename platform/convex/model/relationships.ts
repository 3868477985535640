// Friendships and blocks between two profiles, and the relationship one of them sees.
import type { Doc, Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";

/** The same text for both orders of a pair, so one index finds their friendship or conversation. */
export function pairKey(a: Id<"users">, b: Id<"users">): string {
  return a < b ? `${a}:${b}` : `${b}:${a}`;
}

export async function friendshipBetween(ctx: QueryCtx, a: Id<"users">, b: Id<"users">): Promise<Doc<"friendships"> | null> {
  return await ctx.db
    .query("friendships")
    .withIndex("by_pair", (q) => q.eq("pairKey", pairKey(a, b)))
    .unique();
}

export async function blockOf(ctx: QueryCtx, blockerId: Id<"users">, blockedId: Id<"users">): Promise<Doc<"blocks"> | null> {
  return await ctx.db
    .query("blocks")
    .withIndex("by_blocker_and_blocked", (q) => q.eq("blockerId", blockerId).eq("blockedId", blockedId))
    .unique();
}

export async function isBlockedEitherWay(ctx: QueryCtx, a: Id<"users">, b: Id<"users">): Promise<boolean> {
  return (await blockOf(ctx, a, b)) !== null || (await blockOf(ctx, b, a)) !== null;
}

export async function areFriends(ctx: QueryCtx, a: Id<"users">, b: Id<"users">): Promise<boolean> {
  return (await friendshipBetween(ctx, a, b))?.status === "accepted";
}

export type RelationshipStatus = "none" | "pending_sent" | "pending_received" | "friends" | "blocked";
export type Relationship = { status: RelationshipStatus; friendshipId?: Id<"friendships"> };

/**
 * The relationship as `viewerId` sees it. Being blocked by the other side shows as "none": a block
 * is not announced to the person blocked.
 */
export async function relationshipOf(ctx: QueryCtx, viewerId: Id<"users">, otherId: Id<"users">): Promise<Relationship> {
  if (viewerId === otherId) return { status: "none" };
  if ((await blockOf(ctx, viewerId, otherId)) !== null) return { status: "blocked" };
  const friendship = await friendshipBetween(ctx, viewerId, otherId);
  if (friendship === null) return { status: "none" };
  if (friendship.status === "accepted") return { status: "friends", friendshipId: friendship._id };
  return { status: friendship.requesterId === viewerId ? "pending_sent" : "pending_received", friendshipId: friendship._id };
}

/** The profile ids of a user's friends. */
export async function friendIdsOf(ctx: QueryCtx, userId: Id<"users">): Promise<{ friendId: Id<"users">; friendshipId: Id<"friendships"> }[]> {
  const asRequester = await ctx.db
    .query("friendships")
    .withIndex("by_requester_and_status", (q) => q.eq("requesterId", userId).eq("status", "accepted"))
    .collect();
  const asRecipient = await ctx.db
    .query("friendships")
    .withIndex("by_recipient_and_status", (q) => q.eq("recipientId", userId).eq("status", "accepted"))
    .collect();
  return [
    ...asRequester.map((row) => ({ friendId: row.recipientId, friendshipId: row._id })),
    ...asRecipient.map((row) => ({ friendId: row.requesterId, friendshipId: row._id })),
  ];
}

export async function shareAFriend(ctx: QueryCtx, a: Id<"users">, b: Id<"users">): Promise<boolean> {
  const friendsOfA = new Set((await friendIdsOf(ctx, a)).map((row) => row.friendId));
  return (await friendIdsOf(ctx, b)).some((row) => friendsOfA.has(row.friendId));
}
