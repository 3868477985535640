import { Bookmark, Eye, Heart, MessageCircle, Pin } from "lucide-react";
import { useState } from "react";
import { cn } from "../../core/ui/cn";
import { LikeButton } from "../feed/LikeButton";
import { LinkPreviewCard } from "../feed/LinkPreviewCard";
import { PersonAvatar } from "../feed/PersonAvatar";
import { RecentLikers } from "../feed/RecentLikers";
import { usePostLike } from "../feed/usePostLike";
import { useSignedIn } from "../feed/useSignedIn";
import { isVideoType } from "../media/mediaKind";
import { MediaViewer } from "../media/MediaViewer";
import type { PostDetail } from "../model/postTypes";
import { longRelativeTime } from "../model/relativeTime";
import { CommentComposer } from "./CommentComposer";
import { CommentList, type CommentOrder } from "./CommentList";
import { usePostBookmark } from "./usePostBookmark";

/** A post in full: where it was posted, its body and media, likes, bookmark and its comments. */
export function PostDetailView({ post }: { post: PostDetail }) {
  const { signedIn } = useSignedIn();
  const like = usePostLike(post.id, Boolean(post.isLikedByUser), post.statistics.likeCount);
  const bookmark = usePostBookmark(post.id, Boolean(post.isBookmarked));
  const [viewing, setViewing] = useState<number | null>(null);
  const [order, setOrder] = useState<CommentOrder>("desc");
  const media = post.media ?? [];
  const clubName = post.clubName ?? post.club?.name;
  const threadName = post.thread?.name;

  return (
    <div className="space-y-4">
      <header className="space-y-2 pr-8">
        {post.isPinned && (
          <span className="inline-flex items-center gap-1 rounded-full bg-amber-100 px-2 py-0.5 text-xs font-medium text-amber-900 dark:bg-amber-900/40 dark:text-amber-200">
            <Pin className="size-3" />
            Pinned
          </span>
        )}
        {(clubName || threadName) && (
          <p className="text-muted flex items-center gap-2 text-xs">
            <PersonAvatar nickname={clubName} avatarUrl={post.clubAvatarUrl ?? post.club?.clubAvatarUrl} className="size-5 rounded-md text-[9px]" />
            {clubName && <span>@{clubName}</span>}
            {threadName && <span>#{threadName}</span>}
          </p>
        )}
        <div className="flex items-center gap-3">
          <PersonAvatar nickname={post.author.nickname} avatarUrl={post.author.avatarUrl} />
          <div className="text-sm">
            <p className="font-semibold">
              {post.author.nickname}
              {post.isOfficial && (
                <span className="bg-brand-600 ml-2 rounded px-1.5 py-0.5 text-[10px] font-semibold text-white">Official</span>
              )}
            </p>
            <p className="text-muted text-xs">{longRelativeTime(post.createdAt)}</p>
          </div>
        </div>
      </header>

      {post.title && <h2 className="text-lg font-semibold">{post.title}</h2>}
      {post.content && <p className="text-sm whitespace-pre-wrap">{post.content}</p>}
      {post.ogData && <LinkPreviewCard preview={post.ogData} />}
      {media.length > 0 && (
        <div className="grid grid-cols-3 gap-2">
          {media.map((item, index) => (
            <button
              key={`${item.url}-${index}`}
              type="button"
              aria-label={`Open media ${index + 1}`}
              onClick={() => setViewing(index)}
              className="relative aspect-square overflow-hidden rounded-lg bg-zinc-100 dark:bg-white/10"
            >
              <img src={item.thumbnailUrl || item.url} alt="" className="size-full object-cover" />
              {isVideoType(item.type) && (
                <span className="absolute bottom-1 left-1 rounded bg-black/60 px-1 text-[10px] text-white">Video</span>
              )}
            </button>
          ))}
        </div>
      )}

      <div className="text-muted flex items-center gap-3 border-y border-zinc-200 py-2 text-sm dark:border-white/10">
        <RecentLikers likers={post.recentLikers} />
        {post.canLike ? (
          <LikeButton liked={like.on} count={like.count} onClick={() => like.toggle(signedIn)} />
        ) : (
          <span className="inline-flex items-center gap-1">
            <Heart className="size-4" />
            <span data-testid="like-count">{post.statistics.likeCount}</span>
          </span>
        )}
        <span className="inline-flex items-center gap-1">
          <MessageCircle className="size-4" />
          <span data-testid="comment-count">{post.statistics.commentCount}</span>
        </span>
        <span className="inline-flex items-center gap-1">
          <Eye className="size-4" />
          {post.statistics.viewCount ?? 0}
        </span>
        <button
          type="button"
          aria-label={bookmark.on ? "Remove bookmark" : "Bookmark"}
          aria-pressed={bookmark.on}
          onClick={() => bookmark.toggle(signedIn)}
          className={cn("ml-auto rounded-lg p-1 hover:bg-zinc-100 dark:hover:bg-white/10", bookmark.on && "text-brand-500")}
        >
          <Bookmark className={cn("size-4", bookmark.on && "fill-current")} />
        </button>
      </div>

      <section className="space-y-2">
        <div className="flex items-center justify-between">
          <h3 className="font-semibold">Comments ({post.statistics.commentCount})</h3>
          <div className="flex gap-1 text-xs" role="group" aria-label="Comment order">
            {(["desc", "asc"] as const).map((value) => (
              <button
                key={value}
                type="button"
                aria-pressed={order === value}
                onClick={() => setOrder(value)}
                className={cn("rounded-full px-2 py-1", order === value ? "bg-brand-600 text-white" : "hover:bg-zinc-100 dark:hover:bg-white/10")}
              >
                {value === "desc" ? "Newest" : "Oldest"}
              </button>
            ))}
          </div>
        </div>
        {post.allowComments === "closed" && <p className="text-muted text-sm">Comments are closed for this post.</p>}
        <CommentList postId={post.id} order={order} canComment={Boolean(post.canComment)} />
      </section>

      {post.canComment && (
        <div className="sticky bottom-0 -mx-6 -mb-6 border-t border-zinc-200 bg-white p-4 dark:border-white/10 dark:bg-zinc-900">
          <CommentComposer postId={post.id} />
        </div>
      )}
      <MediaViewer media={media} index={viewing} onIndexChange={setViewing} />
    </div>
  );
}
