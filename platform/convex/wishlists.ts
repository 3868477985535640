import { ConvexError, v } from "convex/values";
import type { Id } from "./_generated/dataModel";
import type { MutationCtx } from "./_generated/server";
import { userMutation, userQuery, type Profile } from "./functions";
import { gameSummary, gamesByIds } from "./model/games";
import { purchaseOf } from "./model/ownership";
import { addToWishlist } from "./model/wishlistRecords";

async function entriesOf(ctx: MutationCtx, profile: Profile, gameId: Id<"games">) {
  return await ctx.db
    .query("wishlists")
    .withIndex("by_user_and_game", (q) => q.eq("userId", profile._id).eq("gameId", gameId))
    .collect();
}

/** The caller's wishlist, most recently added first, as store game summaries. */
export const listMyWishlist = userQuery({
  args: {},
  handler: async (ctx) => {
    const entries = await ctx.db
      .query("wishlists")
      .withIndex("by_user", (q) => q.eq("userId", ctx.profile._id))
      .order("desc")
      .collect();
    const games = await gamesByIds(ctx, entries.map((entry) => entry.gameId));
    return games.filter((game) => game.status === "approved").map(gameSummary);
  },
});

export const listMyWishlistIds = userQuery({
  args: {},
  handler: async (ctx) => {
    const entries = await ctx.db
      .query("wishlists")
      .withIndex("by_user", (q) => q.eq("userId", ctx.profile._id))
      .collect();
    return [...new Set(entries.map((entry) => entry.gameId))];
  },
});

/** Adds the game to the caller's wishlist, or removes it when it is there already. */
export const toggleWishlist = userMutation({
  args: { gameId: v.id("games") },
  handler: async (ctx, { gameId }) => {
    const existing = await entriesOf(ctx, ctx.profile, gameId);
    if (existing.length > 0) {
      for (const entry of existing) await ctx.db.delete("wishlists", entry._id);
      return { wishlisted: false };
    }
    const game = await ctx.db.get("games", gameId);
    if (game === null || game.status !== "approved") throw new ConvexError("This game is not available.");
    if ((await purchaseOf(ctx, ctx.profile._id, gameId)) !== null) {
      throw new ConvexError("This game is already in your library.");
    }
    await addToWishlist(ctx, ctx.profile._id, gameId, Date.now());
    return { wishlisted: true };
  },
});

export const removeFromWishlist = userMutation({
  args: { gameId: v.id("games") },
  handler: async (ctx, { gameId }) => {
    for (const entry of await entriesOf(ctx, ctx.profile, gameId)) await ctx.db.delete("wishlists", entry._id);
  },
});
