// The demo community's writes, called by the platform's seed (platform/seed) once the catalogue is
// there: official clubs linked to their games, threads, members, posts, comments and likes, with
// every count kept as the community's own mutations keep it.
import { v, type Infer } from "convex/values";
import type { Doc, Id } from "./_generated/dataModel";
import { env, internalMutation, internalQuery, type MutationCtx } from "./_generated/server";
import { addMember, addThread, createOfficialClub } from "./model/clubRecords";
import { changeClubCounts, changePostCounts } from "./model/communityCounts";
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

async function likeAll(ctx: MutationCtx, post: Doc<"posts">, likers: Id<"users">[]) {
  for (const userId of likers) await ctx.db.insert("postLikes", { postId: post._id, userId });
}

async function insertComments(ctx: MutationCtx, post: Doc<"posts">, comments: Infer<typeof seedComment>[], people: People) {
  let count = 0;
  const write = async (comment: Infer<typeof seedReply>, parentId?: Id<"postComments">, replyCount = 0) => {
    const authorId = people.get(comment.author);
    if (authorId === undefined) return undefined;
    const likers = comment.likers.flatMap((name) => people.get(name) ?? []);
    const commentId = await ctx.db.insert("postComments", {
      postId: post._id,
      clubId: post.clubId,
      authorId,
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
    count++;
    return commentId;
  };
  for (const comment of comments) {
    const replies = comment.replies.filter((reply) => people.has(reply.author));
    const parentId = await write(comment, undefined, replies.length);
    if (parentId === undefined) continue;
    for (const reply of replies) await write(reply, parentId);
  }
  return count;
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
        const counts = { likeCount: 0, commentCount: 0, viewCount: 0, createdAt: seeded.at };
        const postId = await ctx.db.insert("posts", {
          clubId,
          threadId: threadIds[seeded.thread],
          category: "13",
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
        const post = (await ctx.db.get("posts", postId))!;
        const likers = seeded.likers.flatMap((name) => people.get(name) ?? []);
        await likeAll(ctx, post, likers);
        const comments = await insertComments(ctx, post, seeded.comments, people);
        await changePostCounts(ctx, post, { likes: likers.length, comments, views: seeded.views });
        const engagement = CLUB_ENGAGEMENT.post + likers.length * CLUB_ENGAGEMENT.like + comments * CLUB_ENGAGEMENT.comment;
        await changeClubCounts(ctx, clubId, { posts: 1, engagement, activityAt: seeded.at });
      }
    }
    return { clubs, posts };
  },
});
