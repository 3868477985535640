// Writing clubs: a game's official club with its owner and first thread, threads, and members.
import { ConvexError } from "convex/values";
import type { Doc, Id } from "../_generated/dataModel";
import type { MutationCtx, QueryCtx } from "../_generated/server";
import { ClubRole, isClubRole } from "./clubRoles";
import { changeClubCounts } from "./communityCounts";
import { publicObjectUrl } from "./contentStore";
import { clubHotScore } from "./postScores";
import { syncGameListing } from "./storeListings";

export const GAMING_CATEGORY = "13";

/** A club id from a caller's text, or null when it names no club document. */
export async function findClub(ctx: QueryCtx, clubId: string): Promise<Doc<"clubs"> | null> {
  const id = ctx.db.normalizeId("clubs", clubId);
  return id === null ? null : await ctx.db.get("clubs", id);
}

export async function addThread(
  ctx: MutationCtx,
  clubId: Id<"clubs">,
  thread: { name: string; order: number; isPublished: boolean; readPermission: number; writePermission: number },
): Promise<Id<"clubThreads">> {
  const name = thread.name.trim();
  if (name === "" || name.length > 60) throw new ConvexError("A thread needs a name of 1 to 60 characters.");
  if (!isClubRole(thread.readPermission) || !isClubRole(thread.writePermission)) {
    throw new ConvexError("Thread permissions are club roles from 0 (Everyone) to 5 (Owner).");
  }
  if (!Number.isFinite(thread.order)) throw new ConvexError("Invalid thread order.");
  return await ctx.db.insert("clubThreads", { ...thread, name, clubId });
}

/** Adds a member (or raises a Guest to `role`), keeping the club's member count. */
export async function addMember(
  ctx: MutationCtx,
  clubId: Id<"clubs">,
  userId: Id<"users">,
  role: number,
  options: { pendingApproval?: boolean; at?: number } = {},
): Promise<void> {
  const at = options.at ?? Date.now();
  const existing = await ctx.db
    .query("clubMembers")
    .withIndex("by_club_and_user", (q) => q.eq("clubId", clubId).eq("userId", userId))
    .unique();
  const counted = (value: number | undefined) => (value !== undefined && value >= ClubRole.Member ? 1 : 0);
  if (existing === null) {
    await ctx.db.insert("clubMembers", { clubId, userId, role, pendingApproval: options.pendingApproval ?? false, joinedAt: at });
  } else {
    await ctx.db.patch("clubMembers", existing._id, { role, pendingApproval: options.pendingApproval ?? false });
  }
  const change = counted(role) - counted(existing?.role);
  if (change !== 0) await changeClubCounts(ctx, clubId, { members: change, activityAt: at });
}

/**
 * Creates a game's official gaming club, owned by `ownerId`, and links the game to it. Threads come
 * after, from the owner (`club.createClubThread`) or the seed.
 */
export async function createOfficialClub(
  ctx: MutationCtx,
  game: Doc<"games">,
  ownerId: Id<"users">,
  now: number,
): Promise<Id<"clubs">> {
  const club = {
    name: game.title,
    category: GAMING_CATEGORY,
    description: game.shortDescription,
    avatarUrl: game.thumbnailUrl ? publicObjectUrl(game.thumbnailUrl) : undefined,
    bannerUrls: game.bannerImageUrl ? [publicObjectUrl(game.bannerImageUrl)] : [],
    genres: game.genres,
    isOfficial: true,
    isJoinApprovalRequired: false,
    ownerId,
    gameId: game._id,
    gameSlug: game.slug,
    memberCount: 0,
    postCount: 0,
    engagementScore: 0,
    lastActivityAt: now,
  };
  const clubId = await ctx.db.insert("clubs", { ...club, hotScore: clubHotScore(club) });
  await addMember(ctx, clubId, ownerId, ClubRole.Owner, { at: now });
  await ctx.db.patch("games", game._id, { communityId: clubId });
  await syncGameListing(ctx, game._id);
  return clubId;
}
