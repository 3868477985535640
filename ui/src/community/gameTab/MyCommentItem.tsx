import { Heart, MessageCircle } from "lucide-react";
import { cn } from "../../core/ui/cn";
import type { MyComment } from "../model/postTypes";

/** One of the member's own comments, with the post it was written on. */
export function MyCommentItem({ comment }: { comment: MyComment }) {
  const post = comment.post;
  const postName = post?.title || post?.contentSnippet || "a post";
  const author = post?.author?.nickname;
  return (
    <li data-testid="my-comment" className="surface space-y-2 p-4">
      <p className="text-muted text-xs">
        {comment.isReply ? "Replied" : "Commented"} on <span className="font-medium text-zinc-900 dark:text-white">{postName}</span>
        {author && ` by ${author}`}
      </p>
      <p className="text-sm whitespace-pre-wrap">{comment.content}</p>
      <p className="text-muted flex items-center gap-3 text-xs">
        <span className={cn("inline-flex items-center gap-1", comment.isLikedByUser && "text-rose-500")}>
          <Heart className={cn("size-3.5", comment.isLikedByUser && "fill-current")} />
          {comment.likeCount}
        </span>
        <span className="inline-flex items-center gap-1">
          <MessageCircle className="size-3.5" />
          {comment.replyCount}
        </span>
        <span>{new Date(comment.createdAt).toLocaleDateString()}</span>
      </p>
    </li>
  );
}
