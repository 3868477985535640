// A game's achievements as the store and the edit page show them.
import type { Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";

export async function achievementsOf(ctx: QueryCtx, gameId: Id<"games">) {
  const achievements = await ctx.db
    .query("achievements")
    .withIndex("by_game", (q) => q.eq("gameId", gameId))
    .collect();
  return achievements.map(({ _id, name, description, reward, thumbnailUrl }) => ({ _id, name, description, reward, thumbnailUrl }));
}
