import type { Doc, Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import type { BuildPlatform } from "./validators";

export type Build = Doc<"gameBuilds">;

/**
 * The build a player of this platform gets: the one marked current, or — should no build carry
 * the mark — the newest one published for the platform.
 */
export async function currentBuild(
  ctx: QueryCtx,
  gameId: Id<"games">,
  platform: BuildPlatform,
): Promise<Build | null> {
  const marked = await ctx.db
    .query("gameBuilds")
    .withIndex("by_game_platform_current", (q) =>
      q.eq("gameId", gameId).eq("platform", platform).eq("isCurrent", true),
    )
    .order("desc")
    .first();
  if (marked !== null) return marked;
  return await ctx.db
    .query("gameBuilds")
    .withIndex("by_game_platform_current", (q) => q.eq("gameId", gameId).eq("platform", platform))
    .order("desc")
    .first();
}

export function isBuildPlatform(platform: string): platform is BuildPlatform {
  return platform === "windows" || platform === "macos" || platform === "linux" || platform === "android";
}
