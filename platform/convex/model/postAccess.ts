// Who may see and act on a post: reading follows the thread's read permission, writing comments its
// write permission, and the post's own switches close comments or likes.
import type { Doc, Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import type { Profile } from "../functions";
import { ClubRole, clubRoleOf, mayAccessThread } from "./clubRoles";

export type PostAccess = {
  post: Doc<"posts">;
  thread: Doc<"clubThreads"> | null;
  role: number | null;
  canLike: boolean;
  canComment: boolean;
};

/** The post with what the caller may do with it, or null when it does not exist or is hidden from them. */
export async function postAccess(ctx: QueryCtx, postId: Id<"posts">, viewer: Profile | null): Promise<PostAccess | null> {
  const post = await ctx.db.get("posts", postId);
  if (post === null) return null;
  const thread = await ctx.db.get("clubThreads", post.threadId);
  const role = await clubRoleOf(ctx, post.clubId, viewer);
  const permissions = thread ?? { readPermission: post.readPermission, writePermission: ClubRole.Owner, isPublished: true };
  if (!mayAccessThread(role, permissions, "read")) return null;
  return {
    post,
    thread,
    role,
    canLike: viewer !== null && post.allowLikes === "open",
    canComment: post.allowComments === "open" && mayAccessThread(role, permissions, "write"),
  };
}
