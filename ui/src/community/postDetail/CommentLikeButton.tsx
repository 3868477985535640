import { Heart } from "lucide-react";
import { cn } from "../../core/ui/cn";
import { useSignedIn } from "../feed/useSignedIn";
import type { PostComment } from "../model/postTypes";
import { useCommentLike } from "./useCommentLike";

/** A comment's heart; the count shows once there is one. Signed-out clicks do nothing. */
export function CommentLikeButton({ comment }: { comment: PostComment }) {
  const { signedIn } = useSignedIn();
  const like = useCommentLike(comment.id, Boolean(comment.isLikedByUser), comment.likeCount);
  return (
    <button
      type="button"
      aria-label={like.on ? "Unlike comment" : "Like comment"}
      aria-pressed={like.on}
      onClick={() => signedIn && like.toggle()}
      className={cn("inline-flex items-center gap-1 hover:underline", like.on && "text-rose-500")}
    >
      <Heart className={cn("size-3.5", like.on && "fill-current")} />
      {like.count > 0 && <span data-testid="comment-like-count">{like.count}</span>}
    </button>
  );
}
