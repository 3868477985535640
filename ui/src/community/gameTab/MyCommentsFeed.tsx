import { usePaginatedQuery } from "convex/react";
import { api } from "../../core/backend/api";
import { InfiniteListSentinel } from "../../core/backend/InfiniteListSentinel";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { FEED_PAGE_SIZE } from "../feed/PostFeed";
import type { MyComment } from "../model/postTypes";
import { MyCommentItem } from "./MyCommentItem";

export function MyCommentsFeed({ clubId }: { clubId: string }) {
  const { results, status, loadMore } = usePaginatedQuery(api.post.getMyClubComments, useSignedInArgs({ clubId }), {
    initialNumItems: FEED_PAGE_SIZE,
  });
  if (status === "LoadingFirstPage") return <p className="text-muted py-8 text-center">Loading...</p>;
  const comments = results as MyComment[];
  if (comments.length === 0) return <p className="text-muted py-8 text-center">No comments yet.</p>;
  return (
    <div>
      <ul className="space-y-3">
        {comments.map((comment) => (
          <MyCommentItem key={comment.id} comment={comment} />
        ))}
      </ul>
      {status === "LoadingMore" && <p className="text-muted py-4 text-center text-sm">Loading more...</p>}
      <InfiniteListSentinel status={status} loadMore={loadMore} pageSize={FEED_PAGE_SIZE} />
    </div>
  );
}
