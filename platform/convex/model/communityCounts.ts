// Count changes of posts and clubs, made by the mutation that writes the counted row, so the counts
// stay equal to the rows (mutations are serialised transactions: two racing toggles cannot both see
// "not liked yet").
import type { Doc, Id } from "../_generated/dataModel";
import type { MutationCtx } from "../_generated/server";
import { clubHotScore, postHotScore } from "./postScores";

export async function changePostCounts(
  ctx: MutationCtx,
  post: Doc<"posts">,
  change: { likes?: number; comments?: number; views?: number },
): Promise<void> {
  const counts = {
    likeCount: Math.max(0, post.likeCount + (change.likes ?? 0)),
    commentCount: Math.max(0, post.commentCount + (change.comments ?? 0)),
    viewCount: post.viewCount + (change.views ?? 0),
  };
  await ctx.db.patch("posts", post._id, { ...counts, hotScore: postHotScore({ ...counts, createdAt: post.createdAt }) });
}

export async function changeClubCounts(
  ctx: MutationCtx,
  clubId: Id<"clubs">,
  change: { engagement?: number; members?: number; posts?: number; activityAt?: number },
): Promise<void> {
  const club = await ctx.db.get("clubs", clubId);
  if (club === null) return;
  const next = {
    engagementScore: Math.max(0, club.engagementScore + (change.engagement ?? 0)),
    memberCount: Math.max(0, club.memberCount + (change.members ?? 0)),
    postCount: Math.max(0, club.postCount + (change.posts ?? 0)),
    lastActivityAt: Math.max(club.lastActivityAt, change.activityAt ?? 0),
  };
  await ctx.db.patch("clubs", clubId, { ...next, hotScore: clubHotScore(next) });
}
