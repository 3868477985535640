// Club roles and thread permissions: a thread names the lowest role that may read it and the lowest
// that may write in it, and a caller's role is compared with them by value.
import type { Doc, Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import type { Profile } from "../functions";

export const ClubRole = { Everyone: 0, Guest: 1, Member: 2, Moderator: 3, Admin: 4, Owner: 5 } as const;
export type ClubRoleValue = (typeof ClubRole)[keyof typeof ClubRole];

export function isClubRole(value: number): value is ClubRoleValue {
  return Number.isInteger(value) && value >= ClubRole.Everyone && value <= ClubRole.Owner;
}

export type ThreadAccess = "read" | "write";

/**
 * Whether a caller may read or write in a thread. Writing needs a signed-in caller with a role in the
 * club (Guest at least) besides the thread's write permission; reading needs only the read permission.
 */
export function mayAccessThread(
  role: number | null,
  thread: Pick<Doc<"clubThreads">, "readPermission" | "writePermission" | "isPublished">,
  access: ThreadAccess,
): boolean {
  const effective = role ?? ClubRole.Everyone;
  if (!thread.isPublished && effective < ClubRole.Moderator) return false;
  if (access === "read") return effective >= thread.readPermission;
  return role !== null && role >= ClubRole.Guest && effective >= thread.writePermission;
}

/** The caller's membership row, or null for signed-out callers and those without one. */
export async function membershipOf(ctx: QueryCtx, clubId: Id<"clubs">, viewer: Profile | null) {
  if (viewer === null) return null;
  return await ctx.db
    .query("clubMembers")
    .withIndex("by_club_and_user", (q) => q.eq("clubId", clubId).eq("userId", viewer._id))
    .unique();
}

/** The caller's role in a club, or null without one. */
export async function clubRoleOf(ctx: QueryCtx, clubId: Id<"clubs">, viewer: Profile | null): Promise<number | null> {
  return (await membershipOf(ctx, clubId, viewer))?.role ?? null;
}

const LEVEL_NAMES = ["Spark", "Ember", "Flame", "Blaze", "Wildfire", "Inferno", "Nova", "Supernova"];

/**
 * A club's level, 1–8: one level more each time its activity (members + engagement) doubles past 25,
 * so a new club starts at Spark and a club with about 3,200 points of activity reaches Supernova.
 */
export function clubLevel(club: Pick<Doc<"clubs">, "memberCount" | "engagementScore">) {
  const activity = Math.max(0, club.memberCount + club.engagementScore);
  const level = Math.min(8, 1 + Math.floor(Math.log2(1 + activity / 25)));
  return { level, levelName: LEVEL_NAMES[level - 1] };
}
