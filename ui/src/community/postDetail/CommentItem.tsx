import { useState } from "react";
import type { PostComment } from "../model/postTypes";
import { CommentBody } from "./CommentBody";
import { CommentComposer } from "./CommentComposer";
import { CommentLikeButton } from "./CommentLikeButton";
import { ReplyList } from "./ReplyList";

export const replyLabel = (count: number) => `${count} ${count === 1 ? "reply" : "replies"}`;

/** A top-level comment with its replies (shown from the start when there are any) and a reply form. */
export function CommentItem({ comment, canComment }: { comment: PostComment; canComment: boolean }) {
  const replyCount = comment.replyCount ?? 0;
  const [showReplies, setShowReplies] = useState(replyCount > 0);
  const [replying, setReplying] = useState(false);
  return (
    <li data-testid="comment" className="py-3">
      <CommentBody
        comment={comment}
        actions={
          <>
            <CommentLikeButton comment={comment} />
            {canComment && (
              <button type="button" onClick={() => setReplying((open) => !open)} className="hover:underline">
                Reply
              </button>
            )}
            {replyCount > 0 && (
              <button type="button" onClick={() => setShowReplies((open) => !open)} className="hover:underline">
                {showReplies ? "Hide" : replyLabel(replyCount)}
              </button>
            )}
          </>
        }
      />
      <div className="pl-11">
        {showReplies && replyCount > 0 && (
          <ReplyList parentId={comment.id} canReply={canComment} onReply={() => setReplying(true)} />
        )}
        {replying && (
          <div className="mt-3">
            <CommentComposer
              postId={comment.postId}
              parentId={comment.id}
              onSent={() => {
                setReplying(false);
                setShowReplies(true);
              }}
            />
          </div>
        )}
      </div>
    </li>
  );
}
