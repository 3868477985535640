import { usePaginatedQuery } from "convex/react";
import { Heart, MessageCircle } from "lucide-react";
import { useState } from "react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { useModal } from "../../core/modals/useModal";
import { cn } from "../../core/ui/cn";
import { PersonAvatar } from "../feed/PersonAvatar";
import { useSignedIn } from "../feed/useSignedIn";
import { isVideoType } from "../media/mediaKind";
import { GAME_CLUB_CATEGORY } from "../model/clubCategories";
import { normalizeFeedPost } from "../model/normalizeFeedPost";
import type { FeedPost, RawFeedPost } from "../model/postTypes";
import { shortRelativeTime } from "../model/relativeTime";

const HOT_POSTS = 5;
type HotTab = "hot" | "joined";

export function HotPosts() {
  const [tab, setTab] = useState<HotTab>("hot");
  const { signedIn } = useSignedIn();
  return (
    <section aria-labelledby="hot-posts" className="surface space-y-3 p-4">
      <div className="flex items-center justify-between gap-2">
        <h2 id="hot-posts" className="text-lg font-semibold">
          Game Community Hot Posts
        </h2>
        <div role="tablist" className="flex gap-1 text-sm">
          {(["hot", "joined"] as const).map((value) => (
            <button
              key={value}
              type="button"
              role="tab"
              aria-selected={tab === value}
              onClick={() => setTab(value)}
              className={cn(
                "rounded-full px-3 py-1",
                tab === value ? "bg-brand-600 text-white" : "text-muted hover:bg-zinc-100 dark:hover:bg-white/10",
              )}
            >
              {value}
            </button>
          ))}
        </div>
      </div>
      {tab === "joined" && !signedIn ? (
        <p className="text-muted py-6 text-center text-sm">Sign in to see posts from your clubs.</p>
      ) : (
        <HotPostList tab={tab} />
      )}
    </section>
  );
}

function HotPostList({ tab }: { tab: HotTab }) {
  const joinedArgs = useSignedInArgs({ category: GAME_CLUB_CATEGORY });
  const query = tab === "hot" ? api.post.paginatePopularClubPosts : api.post.paginateJoinedClubPosts;
  const args = tab === "hot" ? { category: GAME_CLUB_CATEGORY } : joinedArgs;
  const { results, status } = usePaginatedQuery(query, args, { initialNumItems: HOT_POSTS });
  if (status === "LoadingFirstPage") {
    return (
      <ul className="space-y-2">
        {Array.from({ length: HOT_POSTS }, (_, index) => (
          <li key={index} className="h-14 animate-pulse rounded-xl bg-zinc-100 dark:bg-white/10" />
        ))}
      </ul>
    );
  }
  const posts = (results as RawFeedPost[])
    .slice(0, HOT_POSTS)
    .map(normalizeFeedPost)
    .filter((post) => post.club !== undefined);
  if (posts.length === 0) return <p className="text-muted py-6 text-center text-sm">No posts available.</p>;
  return (
    <ul className="divide-y divide-zinc-200 dark:divide-white/10">
      {posts.map((post) => (
        <HotPostRow key={post.id} post={post} />
      ))}
    </ul>
  );
}

function HotPostRow({ post }: { post: FeedPost }) {
  const { onOpen } = useModal();
  const first = post.media?.[0];
  const more = (post.media?.length ?? 0) - 1;
  return (
    <li>
      <button
        type="button"
        data-testid="hot-post"
        onClick={() => onOpen("PostDetail", { postId: post.id, clubId: post.clubId })}
        className="flex w-full items-center gap-3 py-2 text-left"
      >
        <PersonAvatar nickname={post.club?.name} avatarUrl={post.club?.clubAvatarUrl} className="size-9 rounded-lg text-xs" />
        <span className="min-w-0 flex-1">
          <span className="block truncate text-sm font-medium">{post.title || post.content}</span>
          <span className="text-muted flex items-center gap-2 text-xs">
            <span className="truncate">{post.club?.name}</span>
            <span className="truncate">{post.author.nickname}</span>
            <span>{shortRelativeTime(post.createdAt)}</span>
            <span className="inline-flex items-center gap-0.5">
              <Heart className="size-3" />
              {post.statistics.likeCount}
            </span>
            <span className="inline-flex items-center gap-0.5">
              <MessageCircle className="size-3" />
              {post.statistics.commentCount}
            </span>
          </span>
        </span>
        {first && (
          <span className="relative size-12 shrink-0 overflow-hidden rounded-lg bg-zinc-100 dark:bg-white/10">
            {isVideoType(first.type) && !first.thumbnailUrl ? null : (
              <img src={first.thumbnailUrl || first.url} alt="" className="size-full object-cover" />
            )}
            {more > 0 && (
              <span className="absolute inset-0 flex items-center justify-center bg-black/50 text-xs font-semibold text-white">
                +{more}
              </span>
            )}
          </span>
        )}
      </button>
    </li>
  );
}
