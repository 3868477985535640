import { MessageCircle } from "lucide-react";
import { useState } from "react";
import { useModal } from "../../core/modals/useModal";
import { MediaViewer } from "../media/MediaViewer";
import { visiblePreviews } from "../model/normalizeFeedPost";
import type { FeedPost } from "../model/postTypes";
import { shortRelativeTime } from "../model/relativeTime";
import { LikeButton } from "./LikeButton";
import { LinkPreviewCard } from "./LinkPreviewCard";
import { PersonAvatar } from "./PersonAvatar";
import { PostMediaStrip } from "./PostMediaStrip";
import { RecentLikers } from "./RecentLikers";
import { usePostLike } from "./usePostLike";
import { useSignedIn } from "./useSignedIn";

/** One post of a feed; its body and comment count open the post with its comments. */
export function PostCard({ post }: { post: FeedPost }) {
  const { onOpen } = useModal();
  const { signedIn } = useSignedIn();
  const like = usePostLike(post.id, Boolean(post.isLikedByUser), post.statistics.likeCount);
  const [viewing, setViewing] = useState<number | null>(null);
  const media = post.media ?? [];
  const openDetail = () => onOpen("PostDetail", { postId: post.id, clubId: post.clubId });
  const onLike = () => {
    if (!signedIn) onOpen("LoginRequired", { message: "Sign in to like posts." });
    else like.toggle();
  };

  return (
    <article data-testid="post-card" className="surface space-y-3 p-4">
      <header className="flex items-center gap-3">
        <PersonAvatar nickname={post.author.nickname} avatarUrl={post.author.avatarUrl} />
        <div className="min-w-0 text-sm">
          <button
            type="button"
            onClick={() => onOpen("AuthorInfo", { userId: post.author.id })}
            className="font-semibold hover:underline"
          >
            {post.author.nickname}
          </button>
          <p className="text-muted truncate text-xs">
            {post.clubName && <span>@{post.clubName} · </span>}
            {shortRelativeTime(post.createdAt)}
          </p>
        </div>
      </header>
      <button type="button" onClick={openDetail} className="block w-full space-y-1 text-left">
        {post.title && <h3 className="font-semibold">{post.title}</h3>}
        {post.content && <p className="text-sm whitespace-pre-wrap">{post.content}</p>}
      </button>
      <PostMediaStrip media={media} onOpen={setViewing} />
      {visiblePreviews(post.ogData).map((preview, index) => (
        <LinkPreviewCard key={`${preview.url}-${index}`} preview={preview} />
      ))}
      <footer className="flex items-center gap-2">
        <RecentLikers likers={post.recentLikers} />
        <LikeButton liked={like.on} count={like.count} onClick={onLike} />
        <button
          type="button"
          aria-label="Comments"
          onClick={openDetail}
          className="text-muted inline-flex items-center gap-1 rounded-lg px-1.5 py-1 text-sm hover:bg-zinc-100 dark:hover:bg-white/10"
        >
          <MessageCircle className="size-4" />
          <span data-testid="comment-count">{post.statistics.commentCount}</span>
        </button>
      </footer>
      <MediaViewer media={media} index={viewing} onIndexChange={setViewing} />
    </article>
  );
}
