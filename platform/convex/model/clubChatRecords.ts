// Club chat: who may take part (members and above; guests and pending requesters may not), a
// member's unread count since their read mark, and the entries of the clubs tab.
import { ConvexError } from "convex/values";
import type { Doc, Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import type { Profile } from "../functions";
import { previewOf } from "./chatContent";
import { ClubRole, membershipOf } from "./clubRoles";

const UNREAD_COUNT_CAP = 100;
export const CLUB_CHAT_CLOSED = "Join the club to take part in its chat.";

/** The caller's role when they may read and write the club's chat, else null. */
export async function clubChatRole(ctx: QueryCtx, clubId: Id<"clubs">, profile: Profile): Promise<number | null> {
  const membership = await membershipOf(ctx, clubId, profile);
  if (membership === null || membership.pendingApproval || membership.role < ClubRole.Member) return null;
  return membership.role;
}

export async function requireClubChatRole(ctx: QueryCtx, clubId: Id<"clubs">, profile: Profile): Promise<number> {
  const role = await clubChatRole(ctx, clubId, profile);
  if (role === null) throw new ConvexError(CLUB_CHAT_CLOSED);
  return role;
}

export async function clubReadMark(ctx: QueryCtx, clubId: Id<"clubs">, userId: Id<"users">) {
  return await ctx.db
    .query("clubChatReads")
    .withIndex("by_club_and_user", (q) => q.eq("clubId", clubId).eq("userId", userId))
    .unique();
}

/** Messages of others after the read mark, counted up to 100 (the badge shows "99+" past 99). */
export async function clubUnreadCount(ctx: QueryCtx, clubId: Id<"clubs">, userId: Id<"users">): Promise<number> {
  const lastReadAt = (await clubReadMark(ctx, clubId, userId))?.lastReadAt ?? 0;
  const recent = await ctx.db
    .query("clubChatMessages")
    .withIndex("by_club", (q) => q.eq("clubId", clubId).gt("_creationTime", lastReadAt))
    .order("desc")
    .filter((q) => q.and(q.neq(q.field("senderId"), userId), q.eq(q.field("deletedAt"), undefined)))
    .take(UNREAD_COUNT_CAP);
  return recent.length;
}

export async function joinedChatClubs(ctx: QueryCtx, profile: Profile) {
  const memberships = await ctx.db
    .query("clubMembers")
    .withIndex("by_user", (q) => q.eq("userId", profile._id))
    .collect();
  const entries = [];
  for (const membership of memberships) {
    if (membership.pendingApproval || membership.role < ClubRole.Member) continue;
    const club: Doc<"clubs"> | null = await ctx.db.get("clubs", membership.clubId);
    if (club === null) continue;
    const last = await ctx.db
      .query("clubChatMessages")
      .withIndex("by_club", (q) => q.eq("clubId", club._id))
      .order("desc")
      .first();
    entries.push({
      _id: club._id,
      name: club.name,
      clubAvatarUrl: club.avatarUrl ?? null,
      isOfficial: club.isOfficial,
      memberCount: club.memberCount,
      role: membership.role,
      lastMessagePreview: last === null ? null : last.deletedAt !== undefined ? "Message deleted" : previewOf(last),
      lastMessageAt: last?._creationTime ?? null,
      unreadCount: await clubUnreadCount(ctx, club._id, profile._id),
    });
  }
  return entries.sort((a, b) => (b.lastMessageAt ?? 0) - (a.lastMessageAt ?? 0));
}
