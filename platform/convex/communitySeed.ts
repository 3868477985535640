// The demo community's writes, called by the platform's seed (platform/seed) once the catalogue is
// there: official clubs linked to their games, threads, members, posts, comments and likes, with
// every count kept as the community's own mutations keep it.
import { v, type Infer } from "convex/values";
import type { Id } from "./_generated/dataModel";
import { env, internalMutation, internalQuery, type MutationCtx } from "./_generated/server";
import { GAMING_CATEGORY, addMember, addThread, createOfficialClub } from "./model/clubRecords";
import { changeClubCounts } from "./model/communityCounts";
import { publicObjectUrl } from "./model/contentStore";
import { CLUB_ENGAGEMENT, postHotScore } from "./model/postScores";

const seedReply = v.object({ author: v.string(), content: v.string(), at: v.number(), likers: v.array(v.string()) });
const seedComment = v.object({ ...seedReply.fields, replies: v.array(seedReply) });
const seedPost = v.object({
  thread: v.number(),
  author: v.string(),
  title: v.optional(v.string()),
  content: v.optional(v.string()),
  screenshots: v.array(v.number()),
  linksDemoPage: v.boolean(),
  isClubNotice: v.boolean(),
  at: v.number(),
  likers: v.array(v.string()),
  views: v.number(),
  comments: v.array(seedComment),
});
const seedClub = v.object({
  slug: v.string(),
  isJoinApprovalRequired: v.boolean(),
  members: v.array(v.object({ who: v.string(), role: v.number() })),
  posts: v.array(seedPost),
});

export const isEmpty = internalQuery({
  args: {},
  handler: async (ctx) => (await ctx.db.query("clubs").first()) === null,
});

type People = Map<string, Id<"users">>;

async function findPeople(ctx: MutationCtx, clubs: Infer<typeof seedClub>[], demoPlayer: { token: string; email: string }) {
  const people: People = new Map();
  const names = new Set(clubs.flatMap((club) => club.members.map((member) => member.who)));
  for (const name of names) {
    const profile =
      name === demoPlayer.token
        ? await ctx.db
            .query("users")
            .withIndex("by_email", (q) => q.eq("email", demoPlayer.email))
            .first()
        : await ctx.db
            .query("users")
            .withIndex("by_identifier", (q) => q.eq("identifier", name))
            .unique();
    if (profile !== null) people.set(name, profile._id);
  }
  return people;
}

/** The comments whose authors are known, with only such replies, and how many rows they make. */
function writtenComments(comments: Infer<typeof seedComment>[], people: People) {
  const written = comments
    .filter((comment) => people.has(comment.author))
    .map((comment) => ({ ...comment, replies: comment.replies.filter((reply) => people.has(reply.author)) }));
  return { written, count: written.reduce((sum, comment) => sum + 1 + comment.replies.length, 0) };
}

async function insertComments(
  ctx: MutationCtx,
  post: { postId: Id<"posts">; clubId: Id<"clubs"> },
  comments: Infer<typeof seedComment>[],
  people: People,
) {
  const write = async (comment: Infer<typeof seedReply>, parentId?: Id<"postComments">, replyCount = 0) => {
    const likers = comment.likers.flatMap((name) => people.get(name) ?? []);
    const commentId = await ctx.db.insert("postComments", {
      ...post,
      authorId: people.get(comment.author)!,
      ...(parentId !== undefined ? { parentId } : {}),
      isReply: parentId !== undefined,
      content: comment.content,
      mentions: [],
      media: [],
      likeCount: likers.length,
      replyCount,
      createdAt: comment.at,
    });
    for (const userId of likers) await ctx.db.insert("commentLikes", { commentId, userId });
    return commentId;
  };
  for (const comment of comments) {
    const parentId = await write(comment, undefined, comment.replies.length);
    for (const reply of comment.replies) await write(reply, parentId);
  }
}

/**
 * Writes the demo clubs of the catalogue's games, owned by each game's developer; does nothing when
 * any club exists. Answers how many clubs and posts it wrote.
 */
export const insertCommunity = internalMutation({
  args: {
    threads: v.array(v.object({ name: v.string(), readPermission: v.number(), writePermission: v.number() })),
    clubs: v.array(seedClub),
    demoPlayer: v.object({ token: v.string(), email: v.string() }),
    siteName: v.string(),
  },
  handler: async (ctx, args) => {
    if ((await ctx.db.query("clubs").first()) !== null) return { clubs: 0, posts: 0 };
    const now = Date.now();
    const people = await findPeople(ctx, args.clubs, args.demoPlayer);
    let posts = 0;
    let clubs = 0;
    for (const club of args.clubs) {
      const game = await ctx.db
        .query("games")
        .withIndex("by_slug", (q) => q.eq("slug", club.slug))
        .unique();
      if (game === null) continue;
      const earliest = Math.min(now, ...club.posts.map((post) => post.at));
      const clubId = await createOfficialClub(ctx, game, game.developerId, earliest);
      await ctx.db.patch("clubs", clubId, { isJoinApprovalRequired: club.isJoinApprovalRequired });
      const owner = await ctx.db.get("users", game.developerId);
      if (owner !== null) people.set(owner.identifier, owner._id);
      clubs++;

      const threadIds: Id<"clubThreads">[] = [];
      for (const [order, thread] of args.threads.entries()) {
        threadIds.push(await addThread(ctx, clubId, { ...thread, order: order + 1, isPublished: true }));
      }
      for (const member of club.members) {
        const userId = people.get(member.who);
        if (userId !== undefined && userId !== game.developerId) await addMember(ctx, clubId, userId, member.role, { at: earliest });
      }
      const screenshots = await ctx.db
        .query("gameMedia")
        .withIndex("by_game_and_order", (q) => q.eq("gameId", game._id))
        .collect();

      const totals = { posts: 0, engagement: 0, activityAt: earliest };
      for (const seeded of club.posts.toSorted((a, b) => a.at - b.at)) {
        const authorId = people.get(seeded.author);
        const thread = args.threads[seeded.thread];
        if (authorId === undefined || thread === undefined) continue;
        const media = seeded.screenshots.flatMap((number, order) => {
          const shot = screenshots[number - 1];
          if (shot === undefined) return [];
          const url = publicObjectUrl(shot.storageKey);
          return [{ order, url, thumbnailUrl: url, type: shot.mimeType, etag: shot.storageKey, size: shot.fileSize, width: shot.width, height: shot.height }];
        });
        const likers = seeded.likers.flatMap((name) => people.get(name) ?? []);
        const comments = writtenComments(seeded.comments, people);
        const counts = { likeCount: likers.length, commentCount: comments.count, viewCount: seeded.views, createdAt: seeded.at };
        const postId = await ctx.db.insert("posts", {
          clubId,
          threadId: threadIds[seeded.thread],
          category: GAMING_CATEGORY,
          readPermission: thread.readPermission,
          authorId,
          ...(seeded.title !== undefined ? { title: seeded.title } : {}),
          ...(seeded.content !== undefined ? { content: seeded.content } : {}),
          media,
          ...(seeded.linksDemoPage
            ? {
                ogData: {
                  url: `${(env.CONVEX_SITE_URL ?? "").replace(/\/+$/, "")}/demo/games/${game.slug}`,
                  title: game.title,
                  description: game.shortDescription,
                  image: game.bannerImageUrl ? publicObjectUrl(game.bannerImageUrl) : null,
                  siteName: args.siteName,
                },
              }
            : {}),
          isClubNotice: seeded.isClubNotice,
          allowComments: "open",
          allowLikes: "open",
          ...counts,
          hotScore: postHotScore(counts),
        });
        posts++;
        for (const userId of likers) await ctx.db.insert("postLikes", { postId, userId });
        await insertComments(ctx, { postId, clubId }, comments.written, people);
        totals.posts++;
        totals.engagement += CLUB_ENGAGEMENT.post + likers.length * CLUB_ENGAGEMENT.like + comments.count * CLUB_ENGAGEMENT.comment;
        totals.activityAt = Math.max(totals.activityAt, seeded.at);
      }
      await changeClubCounts(ctx, clubId, totals);
    }
    return { clubs, posts };
  },
});
