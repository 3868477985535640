// Ranking of posts and clubs. Scores do not decay with time: age enters as the creation (or last
// activity) time, so a stored score keeps its order in an index and changes only when a like,
// comment or view changes the engagement.
//
//   engagement(post) = likes + 2 × comments + views / 10
//   hotScore(post)   = log10(1 + engagement) + createdAt / 45 000 000
//
// Every tenfold of engagement is worth 12.5 hours of recency (45 000 s), so a new post starts above
// yesterday's quiet ones and a well-liked post stays near the top for a day or two.
//
//   engagementScore(club) = likes + 2 × comments + 3 × posts, summed over its posts
//   hotScore(club)         = log10(1 + engagementScore + memberCount) + lastActivityAt / 45 000 000
import type { Doc } from "../_generated/dataModel";

const RECENCY_MS_PER_DECADE = 45_000_000;

export function postEngagement(post: Pick<Doc<"posts">, "likeCount" | "commentCount" | "viewCount">): number {
  return post.likeCount + 2 * post.commentCount + post.viewCount / 10;
}

export function postHotScore(post: Pick<Doc<"posts">, "likeCount" | "commentCount" | "viewCount" | "createdAt">): number {
  return Math.log10(1 + postEngagement(post)) + post.createdAt / RECENCY_MS_PER_DECADE;
}

export function clubHotScore(club: Pick<Doc<"clubs">, "engagementScore" | "memberCount" | "lastActivityAt">): number {
  return Math.log10(1 + Math.max(0, club.engagementScore + club.memberCount)) + club.lastActivityAt / RECENCY_MS_PER_DECADE;
}

/** What a post, a like or a comment adds to its club's engagement score. */
export const CLUB_ENGAGEMENT = { post: 3, like: 1, comment: 2 } as const;
