// Clubs: roles, threads, joining, and the club lists of the community pages.
import { ConvexError, v } from "convex/values";
import type { Doc } from "./_generated/dataModel";
import { userMutation, userQuery, viewerQuery } from "./functions";
import { joinedChatClubs } from "./model/clubChatRecords";
import { ClubRole, clubLevel, clubRoleOf, mayAccessThread, membershipOf } from "./model/clubRoles";
import { addMember, addThread, createOfficialClub, findClub } from "./model/clubRecords";
import { ownsGame } from "./model/gameAccess";
import { authorCard } from "./model/postShapes";

/** What every view of a club shows. */
const clubBasics = (club: Doc<"clubs">) => ({
  id: club._id,
  name: club.name,
  category: club.category,
  clubAvatarUrl: club.avatarUrl,
  clubBannerUrls: club.bannerUrls,
  isOfficial: club.isOfficial,
  gameSlug: club.gameSlug,
});

const MAX_CLUBS_BY_IDS = 50;
const MAX_CLUBS_LISTED = 200;
const CLUB_GONE = "This club is no longer available.";

/** The caller's role in the club, or null when signed out, without a role, or the club is unknown. */
export const getMyClubRole = viewerQuery({
  args: { clubId: v.string() },
  handler: async (ctx, { clubId }) => {
    const club = await findClub(ctx, clubId);
    return club === null ? null : await clubRoleOf(ctx, club._id, ctx.viewer);
  },
});

/** The caller's role and the published threads they may write in, in thread order. */
export const getWritableThreads = viewerQuery({
  args: { clubId: v.string() },
  handler: async (ctx, { clubId }) => {
    const club = await findClub(ctx, clubId);
    if (club === null) return { role: null, threads: [] };
    const role = await clubRoleOf(ctx, club._id, ctx.viewer);
    const threads = await ctx.db
      .query("clubThreads")
      .withIndex("by_club_and_order", (q) => q.eq("clubId", club._id))
      .collect();
    return {
      role,
      threads: threads
        .filter((thread) => thread.isPublished && mayAccessThread(role, thread, "write"))
        .map((thread) => ({
          id: thread._id,
          name: thread.name,
          readPermission: thread.readPermission,
          writePermission: thread.writePermission,
        })),
    };
  },
});

export const getClub = viewerQuery({
  args: { clubId: v.string() },
  handler: async (ctx, { clubId }) => {
    const club = await findClub(ctx, clubId);
    if (club === null) return null;
    const { level, levelName } = clubLevel(club);
    const owner = authorCard(await ctx.db.get("users", club.ownerId), club.ownerId);
    return {
      ...clubBasics(club),
      level,
      levelName,
      owner: { id: owner.id, nickname: owner.nickname, avatarUrl: owner.avatarUrl },
      description: club.description,
      stats: { memberCount: club.memberCount, postCount: club.postCount },
      isJoinApprovalRequired: club.isJoinApprovalRequired,
      myRole: await clubRoleOf(ctx, club._id, ctx.viewer),
    };
  },
});

/**
 * Joins the club as a Member ("approved"), or, when the club reviews requests, files a request that
 * leaves the caller a Guest until a moderator approves it ("pending"). Joining again answers the
 * state the caller is in.
 */
export const joinClub = userMutation({
  args: { clubId: v.string() },
  handler: async (ctx, { clubId }) => {
    const club = await findClub(ctx, clubId);
    if (club === null) throw new ConvexError(CLUB_GONE);
    const membership = await membershipOf(ctx, club._id, ctx.profile);
    if (membership !== null && membership.role >= ClubRole.Member) return "approved" as const;
    if (membership !== null && membership.pendingApproval) return "pending" as const;
    // A Guest without a request was made one by a moderator: joining again must not undo that.
    if (membership !== null) throw new ConvexError("Your role in this club is set by its moderators.");
    if (club.isJoinApprovalRequired) {
      await addMember(ctx, club._id, ctx.profile._id, ClubRole.Guest, { pendingApproval: true });
      return "pending" as const;
    }
    await addMember(ctx, club._id, ctx.profile._id, ClubRole.Member);
    return "approved" as const;
  },
});

/** A moderator or above makes a pending requester a Member. */
export const approveJoinRequest = userMutation({
  args: { clubId: v.id("clubs"), userId: v.id("users") },
  handler: async (ctx, { clubId, userId }) => {
    const role = await clubRoleOf(ctx, clubId, ctx.profile);
    if (role === null || role < ClubRole.Moderator) throw new ConvexError("Only the club's moderators can approve members.");
    const request = await ctx.db
      .query("clubMembers")
      .withIndex("by_club_and_user", (q) => q.eq("clubId", clubId).eq("userId", userId))
      .unique();
    if (request === null || !request.pendingApproval) throw new ConvexError("There is no such join request.");
    await addMember(ctx, clubId, userId, ClubRole.Member);
    return null;
  },
});

/**
 * Sets a member's role (Guest to Admin). Only someone above both the member's current role and the
 * new one may: admins manage moderators and below, the owner everyone.
 */
export const setMemberRole = userMutation({
  args: { clubId: v.id("clubs"), userId: v.id("users"), role: v.number() },
  handler: async (ctx, { clubId, userId, role }) => {
    const callerRole = await clubRoleOf(ctx, clubId, ctx.profile);
    const member = await ctx.db
      .query("clubMembers")
      .withIndex("by_club_and_user", (q) => q.eq("clubId", clubId).eq("userId", userId))
      .unique();
    if (member === null) throw new ConvexError("This person is not a member of the club.");
    if (!Number.isInteger(role) || role < ClubRole.Guest || role > ClubRole.Admin) {
      throw new ConvexError("A member's role is Guest (1) to Admin (4).");
    }
    if (callerRole === null || callerRole < ClubRole.Admin || callerRole <= member.role || callerRole <= role) {
      throw new ConvexError("You can't change this member's role.");
    }
    await addMember(ctx, clubId, userId, role);
    return null;
  },
});

/** Whether joining needs a moderator's approval; set by the club's admins and owner. */
export const updateClubSettings = userMutation({
  args: { clubId: v.id("clubs"), isJoinApprovalRequired: v.boolean() },
  handler: async (ctx, { clubId, isJoinApprovalRequired }) => {
    const role = await clubRoleOf(ctx, clubId, ctx.profile);
    if (role === null || role < ClubRole.Admin) throw new ConvexError("Only the club's admins can change its settings.");
    await ctx.db.patch("clubs", clubId, { isJoinApprovalRequired });
    return null;
  },
});

/** The clubs of a category, hottest first (screens re-sort them as they like). */
export const listGameClubs = viewerQuery({
  args: { category: v.string() },
  handler: async (ctx, { category }) => {
    const clubs = await ctx.db
      .query("clubs")
      .withIndex("by_category_and_hot", (q) => q.eq("category", category))
      .order("desc")
      .take(MAX_CLUBS_LISTED);
    return clubs.map((club) => {
      const { level, levelName } = clubLevel(club);
      return {
        ...clubBasics(club),
        clubLevel: level,
        clubLevelName: levelName,
        memberCount: club.memberCount,
        hotScore: club.hotScore,
        engagementScore: club.engagementScore,
      };
    });
  },
});

/** Summaries of the named clubs that exist; unknown ids are left out. */
export const listClubsByIds = viewerQuery({
  args: { clubIds: v.array(v.string()) },
  handler: async (ctx, { clubIds }) => {
    const summaries = [];
    for (const clubId of new Set(clubIds.slice(0, MAX_CLUBS_BY_IDS))) {
      const club = await findClub(ctx, clubId);
      if (club === null) continue;
      const role = await clubRoleOf(ctx, club._id, ctx.viewer);
      summaries.push({
        ...clubBasics(club),
        genres: club.genres,
        isJoined: role !== null && role >= ClubRole.Member,
      });
    }
    return summaries;
  },
});

/** The official club of a game its developer (or an administrator) manages; answers the club's id. */
export const createGameClub = userMutation({
  args: { gameId: v.id("games") },
  handler: async (ctx, { gameId }) => {
    const game = await ctx.db.get("games", gameId);
    if (game === null || !(ownsGame(ctx.profile, game) || ctx.profile.role === "admin")) {
      throw new ConvexError("Only the game's developer can create its club.");
    }
    if (game.status !== "approved") throw new ConvexError("A game gets its club once it is live.");
    if (game.communityId !== undefined && (await findClub(ctx, game.communityId)) !== null) {
      throw new ConvexError("This game has a club already.");
    }
    return await createOfficialClub(ctx, game, ctx.profile._id, Date.now());
  },
});

/** A new thread, by the club's admins and owner. */
export const createClubThread = userMutation({
  args: {
    clubId: v.id("clubs"),
    name: v.string(),
    isPublished: v.boolean(),
    order: v.number(),
    readPermission: v.number(),
    writePermission: v.number(),
  },
  handler: async (ctx, { clubId, ...thread }) => {
    const role = await clubRoleOf(ctx, clubId, ctx.profile);
    if (role === null || role < ClubRole.Admin) throw new ConvexError("Only the club's admins can create threads.");
    return await addThread(ctx, clubId, thread);
  },
});

/** The clubs whose chat the caller takes part in, with its last message and their unread count. */
export const listJoinedChatClubs = userQuery({
  args: {},
  handler: async (ctx) => await joinedChatClubs(ctx, ctx.profile),
});
