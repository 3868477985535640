import type { ReactNode } from "react";
import { PersonAvatar } from "../feed/PersonAvatar";
import type { PostComment } from "../model/postTypes";
import { shortRelativeTime } from "../model/relativeTime";
import { CommentMedia } from "./CommentMedia";
import { MentionText } from "./MentionText";

/** Author, time, text with mentions and files of a comment or reply; `actions` go below. */
export function CommentBody({ comment, actions }: { comment: PostComment; actions: ReactNode }) {
  return (
    <div className="flex gap-3">
      <PersonAvatar nickname={comment.author.nickname} avatarUrl={comment.author.avatarUrl} className="size-8 text-[11px]" />
      <div className="min-w-0 flex-1">
        <p className="text-sm">
          <span className="font-semibold">{comment.author.nickname}</span>{" "}
          <span className="text-muted text-xs">{shortRelativeTime(comment.createdAt)}</span>
        </p>
        {comment.content && (
          <p className="text-sm whitespace-pre-wrap">
            <MentionText text={comment.content} mentions={comment.mentions ?? []} />
          </p>
        )}
        <CommentMedia media={comment.media} />
        <div className="text-muted mt-1 flex items-center gap-3 text-xs">{actions}</div>
      </div>
    </div>
  );
}
