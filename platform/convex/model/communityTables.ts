// The community's tables: clubs with their members and threads, posts with comments, likes and
// bookmarks. Counts are kept on the counted document by the same mutation that writes the row they
// count, so they always agree with the rows.
import { defineTable } from "convex/server";
import { v } from "convex/values";
import { commentMention, linkPreview, openOrClosed, postMedia } from "./communityValidators";

export const communityTables = {
  clubs: defineTable({
    name: v.string(),
    /** A decimal category id; "13" is gaming. */
    category: v.string(),
    description: v.string(),
    /** Absolute addresses of the avatar and banners. */
    avatarUrl: v.optional(v.string()),
    bannerUrls: v.array(v.string()),
    genres: v.array(v.string()),
    isOfficial: v.boolean(),
    isJoinApprovalRequired: v.boolean(),
    ownerId: v.id("users"),
    gameId: v.optional(v.id("games")),
    gameSlug: v.optional(v.string()),
    /** Members with the Member role or above. */
    memberCount: v.number(),
    postCount: v.number(),
    /** Likes + 2 × comments + 3 × posts over the club's posts (model/postScores.ts). */
    engagementScore: v.number(),
    hotScore: v.number(),
    lastActivityAt: v.number(),
  })
    .index("by_category_and_hot", ["category", "hotScore"])
    .index("by_game", ["gameId"]),

  /** One row per person with a role in a club; a join request waiting for approval is a Guest row. */
  clubMembers: defineTable({
    clubId: v.id("clubs"),
    userId: v.id("users"),
    role: v.number(),
    pendingApproval: v.boolean(),
    joinedAt: v.number(),
  })
    .index("by_club_and_user", ["clubId", "userId"])
    .index("by_user", ["userId"])
    .index("by_club_and_role", ["clubId", "role"]),

  clubThreads: defineTable({
    clubId: v.id("clubs"),
    name: v.string(),
    order: v.number(),
    isPublished: v.boolean(),
    /** The lowest club role that may read, and that may write, in the thread. */
    readPermission: v.number(),
    writePermission: v.number(),
  }).index("by_club_and_order", ["clubId", "order"]),

  posts: defineTable({
    clubId: v.id("clubs"),
    threadId: v.id("clubThreads"),
    /** Copies of the club's category and the thread's read permission, for the feeds' indexes. */
    category: v.string(),
    readPermission: v.number(),
    authorId: v.id("users"),
    title: v.optional(v.string()),
    content: v.optional(v.string()),
    media: v.array(postMedia),
    ogData: v.optional(linkPreview),
    isClubNotice: v.boolean(),
    allowComments: openOrClosed,
    allowLikes: openOrClosed,
    likeCount: v.number(),
    commentCount: v.number(),
    viewCount: v.number(),
    hotScore: v.number(),
    createdAt: v.number(),
    updatedAt: v.optional(v.number()),
  })
    .index("by_club_and_created", ["clubId", "createdAt"])
    .index("by_club_and_hot", ["clubId", "hotScore"])
    .index("by_club_author_and_created", ["clubId", "authorId", "createdAt"])
    .index("by_category_read_and_created", ["category", "readPermission", "createdAt"])
    .index("by_category_read_and_hot", ["category", "readPermission", "hotScore"]),

  postComments: defineTable({
    postId: v.id("posts"),
    clubId: v.id("clubs"),
    authorId: v.id("users"),
    /** The top-level comment a reply answers; replies nest one level only. */
    parentId: v.optional(v.id("postComments")),
    isReply: v.boolean(),
    content: v.string(),
    mentions: v.array(commentMention),
    media: v.array(postMedia),
    likeCount: v.number(),
    replyCount: v.number(),
    createdAt: v.number(),
  })
    .index("by_post_reply_and_created", ["postId", "isReply", "createdAt"])
    .index("by_parent_and_created", ["parentId", "createdAt"])
    .index("by_club_author_and_created", ["clubId", "authorId", "createdAt"]),

  postLikes: defineTable({ postId: v.id("posts"), userId: v.id("users") })
    .index("by_post_and_user", ["postId", "userId"])
    .index("by_post", ["postId"]),

  postBookmarks: defineTable({ postId: v.id("posts"), userId: v.id("users") }).index("by_post_and_user", [
    "postId",
    "userId",
  ]),

  commentLikes: defineTable({ commentId: v.id("postComments"), userId: v.id("users") }).index(
    "by_comment_and_user",
    ["commentId", "userId"],
  ),
};
