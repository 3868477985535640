// Putting a game on a player's wishlist: the entry their wishlist shows, and the add the chart counts.
import type { Id } from "../_generated/dataModel";
import type { MutationCtx } from "../_generated/server";

/** Adds the entry and remembers it as the player's latest add of the game (kept after removal). */
export async function addToWishlist(ctx: MutationCtx, userId: Id<"users">, gameId: Id<"games">, addedAt: number) {
  await ctx.db.insert("wishlists", { userId, gameId, addedAt });
  const earlier = await ctx.db
    .query("wishlistAdds")
    .withIndex("by_user_and_game", (q) => q.eq("userId", userId).eq("gameId", gameId))
    .unique();
  if (earlier === null) await ctx.db.insert("wishlistAdds", { userId, gameId, addedAt });
  else await ctx.db.patch("wishlistAdds", earlier._id, { addedAt });
}
