// Posts, comments and clubs as the community screens read them. One `Shaper` per query call caches
// the profiles and clubs it looks up, as a feed page names the same few many times.
import type { Doc, Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import type { Profile } from "../functions";

const RECENT_LIKERS = 3;
const SNIPPET_LENGTH = 120;

export type AuthorCard = { id: Id<"users">; nickname: string; avatarUrl: string | undefined };

export function authorCard(profile: Profile | null, id: Id<"users">): AuthorCard {
  return {
    id,
    nickname: profile?.nickname ?? profile?.identifier ?? "Former member",
    avatarUrl: profile?.avatarUrl,
  };
}

export class Shaper {
  readonly #profiles = new Map<Id<"users">, Promise<Profile | null>>();
  readonly #clubs = new Map<Id<"clubs">, Promise<Doc<"clubs"> | null>>();

  constructor(
    private readonly ctx: QueryCtx,
    private readonly viewer: Profile | null,
  ) {}

  profile(id: Id<"users">): Promise<Profile | null> {
    let found = this.#profiles.get(id);
    if (found === undefined) {
      found = this.ctx.db.get("users", id);
      this.#profiles.set(id, found);
    }
    return found;
  }

  club(id: Id<"clubs">): Promise<Doc<"clubs"> | null> {
    let found = this.#clubs.get(id);
    if (found === undefined) {
      found = this.ctx.db.get("clubs", id);
      this.#clubs.set(id, found);
    }
    return found;
  }

  async author(id: Id<"users">): Promise<AuthorCard> {
    return authorCard(await this.profile(id), id);
  }

  async isPostLiked(postId: Id<"posts">): Promise<boolean> {
    const viewer = this.viewer;
    if (viewer === null) return false;
    const like = await this.ctx.db
      .query("postLikes")
      .withIndex("by_post_and_user", (q) => q.eq("postId", postId).eq("userId", viewer._id))
      .unique();
    return like !== null;
  }

  async isCommentLiked(commentId: Id<"postComments">): Promise<boolean> {
    const viewer = this.viewer;
    if (viewer === null) return false;
    const like = await this.ctx.db
      .query("commentLikes")
      .withIndex("by_comment_and_user", (q) => q.eq("commentId", commentId).eq("userId", viewer._id))
      .unique();
    return like !== null;
  }

  async feedItem(post: Doc<"posts">) {
    const club = await this.club(post.clubId);
    const likes = await this.ctx.db
      .query("postLikes")
      .withIndex("by_post", (q) => q.eq("postId", post._id))
      .order("desc")
      .take(RECENT_LIKERS);
    return {
      id: post._id,
      clubId: post.clubId,
      club: {
        id: post.clubId,
        name: club?.name ?? "",
        category: club?.category ?? "",
        clubAvatarUrl: club?.avatarUrl,
      },
      clubName: club?.name ?? "",
      author: await this.author(post.authorId),
      createdAt: post.createdAt,
      title: post.title,
      content: post.content,
      media: post.media,
      ogData: post.ogData,
      recentLikers: await Promise.all(likes.map((like) => this.author(like.userId))),
      isLikedByUser: await this.isPostLiked(post._id),
      statistics: { likeCount: post.likeCount, commentCount: post.commentCount },
    };
  }

  async comment(comment: Doc<"postComments">) {
    return {
      id: comment._id,
      postId: comment.postId,
      parentId: comment.parentId,
      author: await this.author(comment.authorId),
      createdAt: comment.createdAt,
      content: comment.content,
      mentions: comment.mentions,
      media: comment.media,
      isLikedByUser: await this.isCommentLiked(comment._id),
      likeCount: comment.likeCount,
      replyCount: comment.replyCount,
    };
  }

  async myComment(comment: Doc<"postComments">) {
    const post = await this.ctx.db.get("posts", comment.postId);
    const author = post === null ? null : await this.author(post.authorId);
    return {
      id: comment._id,
      postId: comment.postId,
      content: comment.content,
      isReply: comment.isReply,
      isLikedByUser: await this.isCommentLiked(comment._id),
      likeCount: comment.likeCount,
      replyCount: comment.replyCount,
      createdAt: comment.createdAt,
      post: {
        title: post?.title,
        contentSnippet: post?.content?.slice(0, SNIPPET_LENGTH),
        author: author === null ? undefined : { nickname: author.nickname },
      },
    };
  }
}
