// Sales, claims, wishlists and play time of one game, all time, for the developer and admin views.
import type { Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";

export interface GameStats {
  /** Cents paid for the game. */
  revenue: number;
  /** Paid acquisitions. */
  purchases: number;
  /** Free claims. */
  downloads: number;
  wishlists: number;
  playtimeSeconds: number;
}

export async function gameSales(ctx: QueryCtx, gameId: Id<"games">) {
  const purchases = await ctx.db
    .query("purchases")
    .withIndex("by_game", (q) => q.eq("gameId", gameId))
    .collect();
  const paid = purchases.filter((purchase) => purchase.method !== "free");
  return {
    revenue: paid.reduce((sum, purchase) => sum + purchase.pricePaid, 0),
    purchases: paid.length,
    downloads: purchases.length - paid.length,
  };
}

export async function gameStats(ctx: QueryCtx, gameId: Id<"games">): Promise<GameStats> {
  const [sales, wishlists, entries] = await Promise.all([
    gameSales(ctx, gameId),
    ctx.db.query("wishlists").withIndex("by_game", (q) => q.eq("gameId", gameId)).collect(),
    ctx.db.query("libraryEntries").withIndex("by_game", (q) => q.eq("gameId", gameId)).collect(),
  ]);
  return {
    ...sales,
    wishlists: wishlists.length,
    playtimeSeconds: entries.reduce((sum, entry) => sum + entry.playtimeSeconds, 0),
  };
}
