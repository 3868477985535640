// Posts and comments of clubs: feeds, the post detail, likes, bookmarks, views, comments and writing.
import { paginationOptsValidator, type PaginationResult } from "convex/server";
import { ConvexError, v } from "convex/values";
import type { Doc, Id } from "./_generated/dataModel";
import { internalQuery, type QueryCtx } from "./_generated/server";
import { userMutation, viewerMutation, viewerQuery, type Profile } from "./functions";
import { ClubRole, clubRoleOf, mayAccessThread } from "./model/clubRoles";
import { findClub } from "./model/clubRecords";
import { changeClubCounts, changePostCounts } from "./model/communityCounts";
import { commentMention, linkPreview, openOrClosed, postMedia } from "./model/communityValidators";
import { paginateList } from "./model/pagination";
import { postAccess } from "./model/postAccess";
import { POST_LIMITS, checkLinkPreview, checkNewMedia, inOrder, optionalText } from "./model/postInput";
import { CLUB_ENGAGEMENT, postHotScore } from "./model/postScores";
import { Shaper } from "./model/postShapes";

const NOT_FOUND = "Post not found or you don't have permission to view it.";
const MENTION_CANDIDATES = 50;
const JOINED_CLUBS_READ = 100;

const emptyPage = <T>(): PaginationResult<T> => ({ page: [], isDone: true, continueCursor: "" });

async function shapePage(ctx: QueryCtx, viewer: Profile | null, result: PaginationResult<Doc<"posts">>) {
  const shaper = new Shaper(ctx, viewer);
  return { ...result, page: await Promise.all(result.page.map((post) => shaper.feedItem(post))) };
}

type ClubFeed = "new" | "hot" | "mine";

/** One club's posts the caller may read: newest first, hottest first, or the caller's own. */
async function clubFeed(ctx: QueryCtx & { viewer: Profile | null }, clubId: string, feed: ClubFeed, paginationOpts: { numItems: number; cursor: string | null }) {
  const club = await findClub(ctx, clubId);
  const viewer = ctx.viewer;
  if (club === null || (feed === "mine" && viewer === null)) return emptyPage<Awaited<ReturnType<Shaper["feedItem"]>>>();
  const role = (await clubRoleOf(ctx, club._id, viewer)) ?? ClubRole.Everyone;
  const posts = ctx.db.query("posts");
  const ordered =
    feed === "hot"
      ? posts.withIndex("by_club_and_hot", (q) => q.eq("clubId", club._id))
      : feed === "mine"
        ? posts.withIndex("by_club_author_and_created", (q) => q.eq("clubId", club._id).eq("authorId", viewer!._id))
        : posts.withIndex("by_club_and_created", (q) => q.eq("clubId", club._id));
  const result = await ordered
    .order("desc")
    .filter((q) => q.lte(q.field("readPermission"), role))
    .paginate(paginationOpts);
  return await shapePage(ctx, viewer, result);
}

export const getClubNewPosts = viewerQuery({
  args: { clubId: v.string(), paginationOpts: paginationOptsValidator },
  handler: (ctx, { clubId, paginationOpts }) => clubFeed(ctx, clubId, "new", paginationOpts),
});

export const getClubHotPosts = viewerQuery({
  args: { clubId: v.string(), paginationOpts: paginationOptsValidator },
  handler: (ctx, { clubId, paginationOpts }) => clubFeed(ctx, clubId, "hot", paginationOpts),
});

export const getMyClubPosts = viewerQuery({
  args: { clubId: v.string(), paginationOpts: paginationOptsValidator },
  handler: (ctx, { clubId, paginationOpts }) => clubFeed(ctx, clubId, "mine", paginationOpts),
});

/** The caller's comments and replies in one club, newest first. */
export const getMyClubComments = viewerQuery({
  args: { clubId: v.string(), paginationOpts: paginationOptsValidator },
  handler: async (ctx, { clubId, paginationOpts }) => {
    const club = await findClub(ctx, clubId);
    const viewer = ctx.viewer;
    if (club === null || viewer === null) return emptyPage<Awaited<ReturnType<Shaper["myComment"]>>>();
    const result = await ctx.db
      .query("postComments")
      .withIndex("by_club_author_and_created", (q) => q.eq("clubId", club._id).eq("authorId", viewer._id))
      .order("desc")
      .paginate(paginationOpts);
    const shaper = new Shaper(ctx, viewer);
    return { ...result, page: await Promise.all(result.page.map((comment) => shaper.myComment(comment))) };
  },
});

/** Every club of a category: posts in threads anyone may read, newest or hottest first. */
function categoryFeed(order: "by_category_read_and_created" | "by_category_read_and_hot") {
  return viewerQuery({
    args: { category: v.string(), paginationOpts: paginationOptsValidator },
    handler: async (ctx, { category, paginationOpts }) => {
      const result = await ctx.db
        .query("posts")
        .withIndex(order, (q) => q.eq("category", category).eq("readPermission", ClubRole.Everyone))
        .order("desc")
        .paginate(paginationOpts);
      return await shapePage(ctx, ctx.viewer, result);
    },
  });
}

export const paginateNewClubPosts = categoryFeed("by_category_read_and_created");

export const paginatePopularClubPosts = categoryFeed("by_category_read_and_hot");

/**
 * Hottest posts of the category's clubs the caller is a member of. The clubs' own hot indexes are
 * merged in memory: each club contributes at most as many posts as the pages so far can show.
 */
export const paginateJoinedClubPosts = viewerQuery({
  args: { category: v.string(), paginationOpts: paginationOptsValidator },
  handler: async (ctx, { category, paginationOpts }) => {
    const viewer = ctx.viewer;
    if (viewer === null) return emptyPage<Awaited<ReturnType<Shaper["feedItem"]>>>();
    const memberships = await ctx.db
      .query("clubMembers")
      .withIndex("by_user", (q) => q.eq("userId", viewer._id))
      .take(JOINED_CLUBS_READ);
    const reach = Math.min(
      (paginationOpts.cursor ? Number(paginationOpts.cursor) || 0 : 0) + Math.max(1, Math.min(paginationOpts.numItems, 100)),
      500,
    );
    const candidates: Doc<"posts">[] = [];
    for (const membership of memberships) {
      if (membership.role < ClubRole.Member) continue;
      const club = await ctx.db.get("clubs", membership.clubId);
      if (club === null || club.category !== category) continue;
      const posts = await ctx.db
        .query("posts")
        .withIndex("by_club_and_hot", (q) => q.eq("clubId", club._id))
        .order("desc")
        .filter((q) => q.lte(q.field("readPermission"), membership.role))
        .take(reach);
      candidates.push(...posts);
    }
    candidates.sort((a, b) => b.hotScore - a.hotScore);
    return await shapePage(ctx, viewer, paginateList(candidates, paginationOpts));
  },
});

/** The post with what the caller may do with it; null for an unknown id or a post hidden from the caller. */
export const getPostDetail = viewerQuery({
  args: { postId: v.string() },
  handler: async (ctx, args) => {
    const postId = ctx.db.normalizeId("posts", args.postId);
    const access = postId === null ? null : await postAccess(ctx, postId, ctx.viewer);
    if (access === null) return null;
    const { post, thread } = access;
    const shaper = new Shaper(ctx, ctx.viewer);
    const item = await shaper.feedItem(post);
    const author = await shaper.profile(post.authorId);
    const viewer = ctx.viewer;
    const bookmark =
      viewer === null
        ? null
        : await ctx.db
            .query("postBookmarks")
            .withIndex("by_post_and_user", (q) => q.eq("postId", post._id).eq("userId", viewer._id))
            .unique();
    return {
      ...item,
      ogData: post.ogData ?? null,
      isPinned: post.isClubNotice,
      isClubNotice: post.isClubNotice,
      thread: thread === null ? null : { id: thread._id, name: thread.name },
      clubAvatarUrl: item.club.clubAvatarUrl,
      isOfficial: author?.officialAt !== undefined,
      isBookmarked: bookmark !== null,
      canLike: access.canLike,
      canComment: access.canComment,
      allowComments: post.allowComments,
      allowLikes: post.allowLikes,
      isAuthor: viewer !== null && viewer._id === post.authorId,
      statistics: { likeCount: post.likeCount, commentCount: post.commentCount, viewCount: post.viewCount },
    };
  },
});

/** Counts one view of a post the caller can see (one per opening of the post). */
export const recordPostView = viewerMutation({
  args: { postId: v.id("posts") },
  handler: async (ctx, { postId }) => {
    const access = await postAccess(ctx, postId, ctx.viewer);
    if (access === null) throw new ConvexError(NOT_FOUND);
    await changePostCounts(ctx, access.post, { views: 1 });
    return null;
  },
});

export const togglePostLike = userMutation({
  args: { postId: v.id("posts") },
  handler: async (ctx, { postId }) => {
    const access = await postAccess(ctx, postId, ctx.profile);
    if (access === null) throw new ConvexError(NOT_FOUND);
    const like = await ctx.db
      .query("postLikes")
      .withIndex("by_post_and_user", (q) => q.eq("postId", postId).eq("userId", ctx.profile._id))
      .unique();
    if (like === null && !access.canLike) throw new ConvexError("Likes are turned off for this post.");
    if (like === null) await ctx.db.insert("postLikes", { postId, userId: ctx.profile._id });
    else await ctx.db.delete("postLikes", like._id);
    const change = like === null ? 1 : -1;
    await changePostCounts(ctx, access.post, { likes: change });
    await changeClubCounts(ctx, access.post.clubId, { engagement: change * CLUB_ENGAGEMENT.like });
    return { liked: like === null };
  },
});

export const togglePostBookmark = userMutation({
  args: { postId: v.id("posts") },
  handler: async (ctx, { postId }) => {
    if ((await postAccess(ctx, postId, ctx.profile)) === null) throw new ConvexError(NOT_FOUND);
    const bookmark = await ctx.db
      .query("postBookmarks")
      .withIndex("by_post_and_user", (q) => q.eq("postId", postId).eq("userId", ctx.profile._id))
      .unique();
    if (bookmark === null) await ctx.db.insert("postBookmarks", { postId, userId: ctx.profile._id });
    else await ctx.db.delete("postBookmarks", bookmark._id);
    return { bookmarked: bookmark === null };
  },
});

/** Top-level comments of a post, newest ("desc") or oldest ("asc") first. */
export const getPostComments = viewerQuery({
  args: { postId: v.string(), order: v.union(v.literal("desc"), v.literal("asc")), paginationOpts: paginationOptsValidator },
  handler: async (ctx, { order, paginationOpts, ...args }) => {
    const postId = ctx.db.normalizeId("posts", args.postId);
    if (postId === null || (await postAccess(ctx, postId, ctx.viewer)) === null) {
      return emptyPage<Awaited<ReturnType<Shaper["comment"]>>>();
    }
    const result = await ctx.db
      .query("postComments")
      .withIndex("by_post_reply_and_created", (q) => q.eq("postId", postId).eq("isReply", false))
      .order(order)
      .paginate(paginationOpts);
    const shaper = new Shaper(ctx, ctx.viewer);
    return { ...result, page: await Promise.all(result.page.map((comment) => shaper.comment(comment))) };
  },
});

/** Replies to a top-level comment, oldest first. */
export const getCommentReplies = viewerQuery({
  args: { parentId: v.string(), paginationOpts: paginationOptsValidator },
  handler: async (ctx, { paginationOpts, ...args }) => {
    const parentId = ctx.db.normalizeId("postComments", args.parentId);
    const parent = parentId === null ? null : await ctx.db.get("postComments", parentId);
    if (parentId === null || parent === null || (await postAccess(ctx, parent.postId, ctx.viewer)) === null) {
      return emptyPage<Awaited<ReturnType<Shaper["comment"]>>>();
    }
    const result = await ctx.db
      .query("postComments")
      .withIndex("by_parent_and_created", (q) => q.eq("parentId", parentId))
      .order("asc")
      .paginate(paginationOpts);
    const shaper = new Shaper(ctx, ctx.viewer);
    return { ...result, page: await Promise.all(result.page.map((comment) => shaper.comment(comment))) };
  },
});

export const toggleCommentLike = userMutation({
  args: { commentId: v.id("postComments") },
  handler: async (ctx, { commentId }) => {
    const comment = await ctx.db.get("postComments", commentId);
    if (comment === null || (await postAccess(ctx, comment.postId, ctx.profile)) === null) {
      throw new ConvexError("Comment not found.");
    }
    const like = await ctx.db
      .query("commentLikes")
      .withIndex("by_comment_and_user", (q) => q.eq("commentId", commentId).eq("userId", ctx.profile._id))
      .unique();
    if (like === null) await ctx.db.insert("commentLikes", { commentId, userId: ctx.profile._id });
    else await ctx.db.delete("commentLikes", like._id);
    await ctx.db.patch("postComments", commentId, { likeCount: Math.max(0, comment.likeCount + (like === null ? 1 : -1)) });
    return { liked: like === null };
  },
});

/** People the caller may mention under a post: its author, its commenters and club members. */
export const getMentionCandidates = viewerQuery({
  args: { postId: v.id("posts") },
  handler: async (ctx, { postId }) => {
    const viewer = ctx.viewer;
    const access = viewer === null ? null : await postAccess(ctx, postId, viewer);
    if (viewer === null || access === null) return [];
    const ids = new Set<Id<"users">>([access.post.authorId]);
    const comments = await ctx.db
      .query("postComments")
      .withIndex("by_post_reply_and_created", (q) => q.eq("postId", postId))
      .order("desc")
      .take(MENTION_CANDIDATES * 2);
    for (const comment of comments) ids.add(comment.authorId);
    const members = await ctx.db
      .query("clubMembers")
      .withIndex("by_club_and_role", (q) => q.eq("clubId", access.post.clubId).gte("role", ClubRole.Member))
      .take(MENTION_CANDIDATES);
    for (const member of members) ids.add(member.userId);
    ids.delete(viewer._id);
    const shaper = new Shaper(ctx, viewer);
    const candidates = [];
    for (const id of [...ids].slice(0, MENTION_CANDIDATES)) {
      const author = await shaper.author(id);
      candidates.push({ profileId: id, nickname: author.nickname, avatarUrl: author.avatarUrl });
    }
    return candidates;
  },
});

/** A comment, or a reply when `parentId` names a comment of the post (a reply to a reply answers its parent). */
export const addComment = userMutation({
  args: {
    postId: v.id("posts"),
    content: v.string(),
    parentId: v.optional(v.id("postComments")),
    mentions: v.optional(v.array(commentMention)),
    media: v.optional(v.array(postMedia)),
  },
  handler: async (ctx, { postId, content, parentId, mentions, media }) => {
    const access = await postAccess(ctx, postId, ctx.profile);
    if (access === null) throw new ConvexError(NOT_FOUND);
    if (access.post.allowComments !== "open") throw new ConvexError("Comments are closed for this post.");
    if (!access.canComment) throw new ConvexError("Only club members can comment on this post.");
    const text = optionalText(content, POST_LIMITS.comment, "comment") ?? "";
    const files = inOrder(checkNewMedia(ctx.profile, media ?? []));
    if (text === "" && files.length === 0) throw new ConvexError("Write a comment or attach a file.");

    let parent: Doc<"postComments"> | null = null;
    if (parentId !== undefined) {
      parent = await ctx.db.get("postComments", parentId);
      if (parent === null || parent.postId !== postId) throw new ConvexError("The comment you reply to is gone.");
      if (parent.parentId !== undefined) parent = await ctx.db.get("postComments", parent.parentId);
      if (parent === null) throw new ConvexError("The comment you reply to is gone.");
    }

    const mentioned = [];
    const seen = new Set<string>();
    for (const mention of (mentions ?? []).slice(0, POST_LIMITS.mentions)) {
      if (seen.has(mention.profileId)) continue;
      seen.add(mention.profileId);
      const profile = await ctx.db.get("users", mention.profileId);
      if (profile !== null) mentioned.push({ profileId: profile._id, nickname: profile.nickname ?? profile.identifier });
    }

    const now = Date.now();
    const commentId = await ctx.db.insert("postComments", {
      postId,
      clubId: access.post.clubId,
      authorId: ctx.profile._id,
      ...(parent !== null ? { parentId: parent._id } : {}),
      isReply: parent !== null,
      content: text,
      mentions: mentioned,
      media: files,
      likeCount: 0,
      replyCount: 0,
      createdAt: now,
    });
    if (parent !== null) await ctx.db.patch("postComments", parent._id, { replyCount: parent.replyCount + 1 });
    await changePostCounts(ctx, access.post, { comments: 1 });
    await changeClubCounts(ctx, access.post.clubId, { engagement: CLUB_ENGAGEMENT.comment, activityAt: now });
    return commentId;
  },
});

/**
 * A new post in a thread the caller may write in. Club notices (pinned, with a title, comments and
 * likes switchable) are for moderators and above; other posts always allow comments and likes.
 */
export const createPost = userMutation({
  args: {
    clubId: v.string(),
    threadId: v.id("clubThreads"),
    title: v.optional(v.string()),
    content: v.optional(v.string()),
    isClubNotice: v.boolean(),
    allowComments: openOrClosed,
    allowLikes: openOrClosed,
    ogData: v.optional(linkPreview),
    media: v.optional(v.array(postMedia)),
  },
  handler: async (ctx, args) => {
    const club = await findClub(ctx, args.clubId);
    if (club === null) throw new ConvexError("This club is no longer available.");
    const thread = await ctx.db.get("clubThreads", args.threadId);
    if (thread === null || thread.clubId !== club._id) throw new ConvexError("Choose a thread of this club.");
    const role = await clubRoleOf(ctx, club._id, ctx.profile);
    if (!mayAccessThread(role, thread, "write")) throw new ConvexError("You don't have permission to post in this thread.");
    if (args.isClubNotice && (role ?? ClubRole.Everyone) < ClubRole.Moderator) {
      throw new ConvexError("Only moderators and above can post club notices.");
    }
    const title = optionalText(args.title, POST_LIMITS.title, "title");
    const content = optionalText(args.content, POST_LIMITS.content, "content");
    if (args.isClubNotice && title === undefined) throw new ConvexError("Title is required for club notices");
    const media = inOrder(checkNewMedia(ctx.profile, args.media ?? []));
    if (content === undefined && media.length === 0) throw new ConvexError("Content or at least one file is required.");

    const now = Date.now();
    const counts = { likeCount: 0, commentCount: 0, viewCount: 0, createdAt: now };
    const postId = await ctx.db.insert("posts", {
      clubId: club._id,
      threadId: thread._id,
      category: club.category,
      readPermission: thread.readPermission,
      authorId: ctx.profile._id,
      ...(title !== undefined ? { title } : {}),
      ...(content !== undefined ? { content } : {}),
      media,
      ...(args.ogData !== undefined ? { ogData: checkLinkPreview(args.ogData) } : {}),
      isClubNotice: args.isClubNotice,
      allowComments: args.isClubNotice ? args.allowComments : "open",
      allowLikes: args.isClubNotice ? args.allowLikes : "open",
      ...counts,
      hotScore: postHotScore(counts),
    });
    await changeClubCounts(ctx, club._id, { posts: 1, engagement: CLUB_ENGAGEMENT.post, activityAt: now });
    return postId;
  },
});

/**
 * The author edits a post: title, content and preview replace the old ones; `keepMedia` names the
 * existing files to keep (by `etag`) in their new places, `newMedia` adds uploads.
 */
export const updatePost = userMutation({
  args: {
    postId: v.id("posts"),
    title: v.optional(v.string()),
    content: v.optional(v.string()),
    ogData: v.optional(linkPreview),
    keepMedia: v.array(v.object({ etag: v.string(), order: v.number() })),
    newMedia: v.optional(v.array(postMedia)),
  },
  handler: async (ctx, args) => {
    const access = await postAccess(ctx, args.postId, ctx.profile);
    if (access === null) throw new ConvexError(NOT_FOUND);
    const { post } = access;
    if (post.authorId !== ctx.profile._id) throw new ConvexError("Only the author can edit this post.");
    const kept = args.keepMedia.map(({ etag, order }) => {
      const item = post.media.find((existing) => existing.etag === etag);
      if (item === undefined) throw new ConvexError("A kept file is not part of this post.");
      return { ...item, order };
    });
    const media = inOrder([...kept, ...checkNewMedia(ctx.profile, args.newMedia ?? [])]);
    if (media.length > POST_LIMITS.media) throw new ConvexError(`A post can have at most ${POST_LIMITS.media} files.`);
    const title = optionalText(args.title, POST_LIMITS.title, "title");
    const content = optionalText(args.content, POST_LIMITS.content, "content");
    if (post.isClubNotice && title === undefined) throw new ConvexError("Title is required for club notices");
    if (content === undefined && media.length === 0) throw new ConvexError("Content or at least one file is required.");
    await ctx.db.patch("posts", post._id, {
      title,
      content,
      media,
      ogData: checkLinkPreview(args.ogData),
      updatedAt: Date.now(),
    });
    return null;
  },
});

/**
 * One page of a club's feed for the platform API service, which serves it to the desktop host's club
 * post fetchers; the reader is the signed-in user of `authUserId`, or a visitor.
 */
export const servicePage = internalQuery({
  args: {
    clubId: v.string(),
    feed: v.union(v.literal("new"), v.literal("hot")),
    numItems: v.number(),
    cursor: v.union(v.string(), v.null()),
    authUserId: v.optional(v.string()),
  },
  handler: async (ctx, { clubId, feed, numItems, cursor, authUserId }) => {
    const viewer =
      authUserId === undefined
        ? null
        : await ctx.db
            .query("users")
            .withIndex("by_authUserId", (q) => q.eq("authUserId", authUserId))
            .unique();
    let result;
    try {
      result = await clubFeed({ ...ctx, viewer }, clubId, feed, { numItems, cursor });
    } catch {
      throw new ConvexError("Invalid cursor");
    }
    return {
      posts: result.page.map((post) => ({
        id: post.id,
        clubId: post.clubId,
        authorId: post.author.id,
        authorName: post.author.nickname,
        title: post.title ?? null,
        body: post.content ?? post.title ?? "",
        media: post.media.map(({ url, type }) => ({ url, type })),
        createdAt: new Date(post.createdAt).toISOString(),
        likeCount: post.statistics.likeCount,
        commentCount: post.statistics.commentCount,
      })),
      nextCursor: result.isDone ? null : result.continueCursor,
    };
  },
});
