import { usePaginatedQuery } from "convex/react";
import type { FunctionReference, PaginationOptions, PaginationResult } from "convex/server";
import { InfiniteListSentinel } from "../../core/backend/InfiniteListSentinel";
import type { ColumnCounts } from "../model/masonry";
import { normalizeFeedPost } from "../model/normalizeFeedPost";
import type { RawFeedPost } from "../model/postTypes";
import { MasonryColumns } from "./MasonryColumns";
import { PostCard } from "./PostCard";

export const FEED_PAGE_SIZE = 20;

type FeedQuery<Args> = FunctionReference<
  "query",
  "public",
  Args & { paginationOpts: PaginationOptions },
  PaginationResult<unknown>
>;

interface PostFeedProps<Args extends Record<string, unknown>> {
  query: FeedQuery<Args>;
  args: Args | "skip";
  counts: ColumnCounts;
}

/** A live post feed in masonry columns, 20 at first and 20 more whenever its end comes near. */
export function PostFeed<Args extends Record<string, unknown>>({ query, args, counts }: PostFeedProps<Args>) {
  const { results, status, loadMore } = usePaginatedQuery(query as never, args as never, {
    initialNumItems: FEED_PAGE_SIZE,
  });
  if (status === "LoadingFirstPage") return <p className="text-muted py-8 text-center">Loading...</p>;
  const posts = (results as RawFeedPost[]).map(normalizeFeedPost);
  if (posts.length === 0) return <p className="text-muted py-8 text-center">No posts yet.</p>;
  return (
    <div data-testid="post-feed">
      <MasonryColumns
        items={posts}
        itemKey={(post) => post.id}
        renderItem={(post) => <PostCard post={post} />}
        counts={counts}
        pageSize={FEED_PAGE_SIZE}
      />
      {status === "LoadingMore" && <p className="text-muted py-4 text-center text-sm">Loading more...</p>}
      <InfiniteListSentinel status={status} loadMore={loadMore} pageSize={FEED_PAGE_SIZE} />
    </div>
  );
}
