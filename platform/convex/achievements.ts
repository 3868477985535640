import { v } from "convex/values";
import { viewerQuery } from "./functions";
import { gameBySlug, isVisibleTo } from "./model/games";

/** A game's achievements by the game's slug; null when there is no such game. */
export const listBySlug = viewerQuery({
  args: { slug: v.string() },
  handler: async (ctx, { slug }) => {
    const game = await gameBySlug(ctx, slug);
    if (game === null || !isVisibleTo(game, ctx.viewer)) return null;
    const achievements = await ctx.db
      .query("achievements")
      .withIndex("by_game", (q) => q.eq("gameId", game._id))
      .collect();
    return achievements.map(({ _id, name, description, reward, thumbnailUrl }) => ({
      _id,
      name,
      description,
      reward,
      thumbnailUrl,
    }));
  },
});
