import { usePaginatedQuery } from "convex/react";
import { api } from "../../core/backend/api";
import type { PostComment } from "../model/postTypes";
import { CommentBody } from "./CommentBody";
import { CommentLikeButton } from "./CommentLikeButton";

export const REPLY_PAGE_SIZE = 10;

/** A comment's replies, ten at a time; "Reply" on a reply answers the top-level comment. */
export function ReplyList({ parentId, canReply, onReply }: { parentId: string; canReply: boolean; onReply: () => void }) {
  const { results, status, loadMore } = usePaginatedQuery(
    api.post.getCommentReplies,
    { parentId },
    { initialNumItems: REPLY_PAGE_SIZE },
  );
  if (status === "LoadingFirstPage") return <p className="text-muted text-xs">Loading…</p>;
  return (
    <div className="mt-3 space-y-3 border-l border-zinc-200 pl-4 dark:border-white/10">
      {(results as PostComment[]).map((reply) => (
        <div key={reply.id} data-testid="reply">
          <CommentBody
            comment={reply}
            actions={
              <>
                <CommentLikeButton comment={reply} />
                {canReply && (
                  <button type="button" onClick={onReply} className="hover:underline">
                    Reply
                  </button>
                )}
              </>
            }
          />
        </div>
      ))}
      {(status === "CanLoadMore" || status === "LoadingMore") && (
        <button
          type="button"
          disabled={status === "LoadingMore"}
          onClick={() => loadMore(REPLY_PAGE_SIZE)}
          className="text-brand-600 dark:text-brand-400 text-xs font-medium hover:underline"
        >
          {status === "LoadingMore" ? "Loading…" : "Load more replies"}
        </button>
      )}
    </div>
  );
}
