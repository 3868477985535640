// Friend requests, friendships and blocks. Every action checks that the caller is the side of the
// request it acts for; blocks in either direction stop requests, and the recipient's request policy
// is enforced here, not in the screens.
import { paginationOptsValidator } from "convex/server";
import { ConvexError, v } from "convex/values";
import type { Doc, Id } from "./_generated/dataModel";
import type { MutationCtx, QueryCtx } from "./_generated/server";
import { userMutation, userQuery, type Profile } from "./functions";
import { preferencesOf } from "./model/preferences";
import { effectiveStatus, presenceRow } from "./model/presenceState";
import { profileSummary } from "./model/profileSummary";
import {
  blockOf,
  friendIdsOf,
  friendshipBetween,
  pairKey,
  relationshipOf,
  shareAFriend,
} from "./model/relationships";

export const REQUEST_GONE = "This friend request is no longer available.";
const USER_GONE = "This user does not exist.";
const SEARCH_LIMIT = 20;
const SEARCH_SCAN_LIMIT = 2_000;

async function findUser(ctx: QueryCtx, userId: string): Promise<Doc<"users">> {
  const id = ctx.db.normalizeId("users", userId);
  const user = id === null ? null : await ctx.db.get("users", id);
  if (user === null) throw new ConvexError(USER_GONE);
  return user;
}

/** The friendship row the caller may act on, or a refusal naming none of the other side's details. */
async function ownFriendship(ctx: QueryCtx, friendshipId: string, check: (row: Doc<"friendships">) => boolean) {
  const id = ctx.db.normalizeId("friendships", friendshipId);
  const row = id === null ? null : await ctx.db.get("friendships", id);
  if (row === null || !check(row)) throw new ConvexError(REQUEST_GONE);
  return row;
}

const isPendingFor = (profile: Profile) => (row: Doc<"friendships">) => row.status === "pending" && row.recipientId === profile._id;

async function block(ctx: MutationCtx, blockerId: Id<"users">, blockedId: Id<"users">) {
  const friendship = await friendshipBetween(ctx, blockerId, blockedId);
  if (friendship !== null) await ctx.db.delete("friendships", friendship._id);
  if ((await blockOf(ctx, blockerId, blockedId)) === null) {
    await ctx.db.insert("blocks", { blockerId, blockedId, createdAt: Date.now() });
  }
}

/**
 * Sends a request. A request to someone who already asked the caller accepts theirs; asking again,
 * or asking a friend, changes nothing.
 */
export const sendRequest = userMutation({
  args: { recipientId: v.string() },
  handler: async (ctx, { recipientId }) => {
    const recipient = await findUser(ctx, recipientId);
    const me = ctx.profile._id;
    if (recipient._id === me) throw new ConvexError("You can't send a friend request to yourself.");
    if ((await blockOf(ctx, me, recipient._id)) !== null) throw new ConvexError("Unblock this user before sending a request.");
    if ((await blockOf(ctx, recipient._id, me)) !== null) throw new ConvexError("You can't send a friend request to this user.");
    const existing = await friendshipBetween(ctx, me, recipient._id);
    if (existing !== null) {
      if (existing.status === "pending" && existing.recipientId === me) {
        await ctx.db.patch("friendships", existing._id, { status: "accepted", acceptedAt: Date.now() });
      }
      return null;
    }
    const { friendRequestPolicy } = await preferencesOf(ctx, recipient._id);
    if (friendRequestPolicy === "nobody") throw new ConvexError("This user isn't accepting friend requests.");
    if (friendRequestPolicy === "friends_of_friends" && !(await shareAFriend(ctx, me, recipient._id))) {
      throw new ConvexError("This user only accepts friend requests from friends of their friends.");
    }
    await ctx.db.insert("friendships", {
      pairKey: pairKey(me, recipient._id),
      requesterId: me,
      recipientId: recipient._id,
      status: "pending",
      createdAt: Date.now(),
    });
    return null;
  },
});

export const cancelRequest = userMutation({
  args: { friendshipId: v.string() },
  handler: async (ctx, { friendshipId }) => {
    const row = await ownFriendship(ctx, friendshipId, (r) => r.status === "pending" && r.requesterId === ctx.profile._id);
    await ctx.db.delete("friendships", row._id);
    return null;
  },
});

export const acceptRequest = userMutation({
  args: { friendshipId: v.string() },
  handler: async (ctx, { friendshipId }) => {
    const row = await ownFriendship(ctx, friendshipId, isPendingFor(ctx.profile));
    await ctx.db.patch("friendships", row._id, { status: "accepted", acceptedAt: Date.now() });
    return null;
  },
});

export const denyRequest = userMutation({
  args: { friendshipId: v.string() },
  handler: async (ctx, { friendshipId }) => {
    const row = await ownFriendship(ctx, friendshipId, isPendingFor(ctx.profile));
    await ctx.db.delete("friendships", row._id);
    return null;
  },
});

export const denyAndBlock = userMutation({
  args: { friendshipId: v.string() },
  handler: async (ctx, { friendshipId }) => {
    const row = await ownFriendship(ctx, friendshipId, isPendingFor(ctx.profile));
    await block(ctx, ctx.profile._id, row.requesterId);
    return null;
  },
});

export const removeFriend = userMutation({
  args: { friendshipId: v.string() },
  handler: async (ctx, { friendshipId }) => {
    const me = ctx.profile._id;
    const row = await ownFriendship(
      ctx,
      friendshipId,
      (r) => r.status === "accepted" && (r.requesterId === me || r.recipientId === me),
    );
    await ctx.db.delete("friendships", row._id);
    return null;
  },
});

/** Blocks a user: removes any friendship or request between the two and stops new ones. */
export const blockUser = userMutation({
  args: { targetProfileId: v.string() },
  handler: async (ctx, { targetProfileId }) => {
    const target = await findUser(ctx, targetProfileId);
    if (target._id === ctx.profile._id) throw new ConvexError("You can't block yourself.");
    await block(ctx, ctx.profile._id, target._id);
    return null;
  },
});

export const unblockUser = userMutation({
  args: { targetProfileId: v.string() },
  handler: async (ctx, { targetProfileId }) => {
    const target = await findUser(ctx, targetProfileId);
    const row = await blockOf(ctx, ctx.profile._id, target._id);
    if (row !== null) await ctx.db.delete("blocks", row._id);
    return null;
  },
});

export const listFriends = userQuery({
  args: {},
  handler: async (ctx) => {
    const now = Date.now();
    const friends = [];
    for (const { friendId, friendshipId } of await friendIdsOf(ctx, ctx.profile._id)) {
      const friend = await ctx.db.get("users", friendId);
      if (friend === null) continue;
      const presenceStatus = effectiveStatus(await presenceRow(ctx, friendId), now);
      friends.push({ ...profileSummary(friend), presenceStatus, friendshipId });
    }
    return friends.sort((a, b) => a.nickname.localeCompare(b.nickname));
  },
});

export const listIncomingRequests = userQuery({
  args: {},
  handler: async (ctx) => {
    const requests = await ctx.db
      .query("friendships")
      .withIndex("by_recipient_and_status", (q) => q.eq("recipientId", ctx.profile._id).eq("status", "pending"))
      .order("desc")
      .collect();
    const entries = [];
    for (const request of requests) {
      const requester = await ctx.db.get("users", request.requesterId);
      if (requester !== null) entries.push({ ...profileSummary(requester), friendshipId: request._id });
    }
    return entries;
  },
});

/** The caller's blocked users, most recently blocked first. */
export const listBlockedUsers = userQuery({
  args: { paginationOpts: paginationOptsValidator },
  handler: async (ctx, { paginationOpts }) => {
    const result = await ctx.db
      .query("blocks")
      .withIndex("by_blocker_and_created", (q) => q.eq("blockerId", ctx.profile._id))
      .order("desc")
      .paginate(paginationOpts);
    const page = [];
    for (const row of result.page) {
      const blocked = await ctx.db.get("users", row.blockedId);
      if (blocked !== null) page.push(profileSummary(blocked));
    }
    return { ...result, page };
  },
});

/**
 * Users whose name or handle contains the search text ("@name" searches handles from their start),
 * with the caller's relationship to each. People who blocked the caller are not found.
 */
export const searchUsers = userQuery({
  args: { searchQuery: v.string() },
  handler: async (ctx, { searchQuery }) => {
    const text = searchQuery.trim().toLowerCase();
    if (text.length < 2) return [];
    const me = ctx.profile._id;
    let candidates: Doc<"users">[];
    if (text.startsWith("@")) {
      const handle = text.slice(1);
      candidates = await ctx.db
        .query("users")
        .withIndex("by_identifier", (q) => q.gte("identifier", handle).lt("identifier", `${handle}\uffff`))
        .take(SEARCH_LIMIT * 2);
    } else {
      const scanned = await ctx.db.query("users").take(SEARCH_SCAN_LIMIT);
      candidates = scanned.filter(
        (user) => user.identifier.includes(text) || (user.nickname ?? "").toLowerCase().includes(text),
      );
    }
    const results = [];
    for (const user of candidates) {
      if (results.length >= SEARCH_LIMIT) break;
      if (user._id === me || (await blockOf(ctx, user._id, me)) !== null) continue;
      results.push({ ...profileSummary(user), relationship: await relationshipOf(ctx, me, user._id) });
    }
    return results;
  },
});
