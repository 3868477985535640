import { usePaginatedQuery } from "convex/react";
import { api } from "../../core/backend/api";
import { InfiniteListSentinel } from "../../core/backend/InfiniteListSentinel";
import type { PostComment } from "../model/postTypes";
import { CommentItem } from "./CommentItem";

export const COMMENT_PAGE_SIZE = 20;

export type CommentOrder = "desc" | "asc";

/** The post's top-level comments in the chosen order, 20 more whenever the end comes near. */
export function CommentList({ postId, order, canComment }: { postId: string; order: CommentOrder; canComment: boolean }) {
  const { results, status, loadMore } = usePaginatedQuery(
    api.post.getPostComments,
    { postId, order },
    { initialNumItems: COMMENT_PAGE_SIZE },
  );
  if (status === "LoadingFirstPage") return <p className="text-muted py-4 text-sm">Loading comments…</p>;
  const comments = results as PostComment[];
  if (comments.length === 0) return <p className="text-muted py-4 text-sm">No comments yet — be the first!</p>;
  return (
    <>
      <ul className="divide-y divide-zinc-200 dark:divide-white/10">
        {comments.map((comment) => (
          <CommentItem key={comment.id} comment={comment} canComment={canComment} />
        ))}
      </ul>
      {status === "LoadingMore" && <p className="text-muted py-2 text-center text-sm">Loading…</p>}
      <InfiniteListSentinel status={status} loadMore={loadMore} pageSize={COMMENT_PAGE_SIZE} />
    </>
  );
}
