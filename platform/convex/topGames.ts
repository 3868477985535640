// The store's charts: games ranked by what players did in the last 30 days (purchases, free gets
// and wishlist adds, each recorded with its time), and the mobile chart of all-time acquisitions.
import { paginationOptsValidator } from "convex/server";
import type { Id } from "./_generated/dataModel";
import { query, type QueryCtx } from "./_generated/server";
import { byNewestRelease, gameSummary, type Game } from "./model/games";
import { paginateList } from "./model/pagination";

export const CHART_WINDOW_MS = 30 * 24 * 60 * 60 * 1000;

/** Live games with a count above zero, highest count first, then newest release. */
async function chart(ctx: QueryCtx, gameIds: Id<"games">[], include: (game: Game) => boolean) {
  const counts = new Map<Id<"games">, number>();
  for (const id of gameIds) counts.set(id, (counts.get(id) ?? 0) + 1);
  const ranked = [];
  for (const [gameId, count] of counts) {
    const game = await ctx.db.get("games", gameId);
    if (game !== null && game.status === "approved" && include(game)) ranked.push({ game, count });
  }
  ranked.sort((a, b) => b.count - a.count || byNewestRelease(a.game, b.game));
  return ranked.map(({ game, count }) => ({ ...gameSummary(game), count }));
}

async function recentPurchases(ctx: QueryCtx, method: "free" | "card" | "talvo") {
  const since = Date.now() - CHART_WINDOW_MS;
  return await ctx.db
    .query("purchases")
    .withIndex("by_method_and_purchasedAt", (q) => q.eq("method", method).gte("purchasedAt", since))
    .collect();
}

/** Paid purchases (card or TALVO) in the last 30 days. */
export const topSelling = query({
  args: { paginationOpts: paginationOptsValidator },
  handler: async (ctx, { paginationOpts }) => {
    const sales = [...(await recentPurchases(ctx, "card")), ...(await recentPurchases(ctx, "talvo"))];
    const ranked = await chart(ctx, sales.map((sale) => sale.gameId), () => true);
    return paginateList(ranked, paginationOpts);
  },
});

/** Free games got in the last 30 days. */
export const topFreeDownloaded = query({
  args: { paginationOpts: paginationOptsValidator },
  handler: async (ctx, { paginationOpts }) => {
    const claims = await recentPurchases(ctx, "free");
    const ranked = await chart(ctx, claims.map((claim) => claim.gameId), (game) => game.price === 0);
    return paginateList(ranked, paginationOpts);
  },
});

/** Players who added the game to their wishlist in the last 30 days (removing it later still counts). */
export const topWishlisted = query({
  args: { paginationOpts: paginationOptsValidator },
  handler: async (ctx, { paginationOpts }) => {
    const since = Date.now() - CHART_WINDOW_MS;
    const adds = await ctx.db
      .query("wishlistAdds")
      .withIndex("by_addedAt", (q) => q.gte("addedAt", since))
      .collect();
    const ranked = await chart(ctx, adds.map((add) => add.gameId), () => true);
    return paginateList(ranked, paginationOpts);
  },
});

/** Every live mobile game, most acquired (all time) first, then newest release. */
export const topMobile = query({
  args: { paginationOpts: paginationOptsValidator },
  handler: async (ctx, { paginationOpts }) => {
    const result = await ctx.db.query("mobileChart").withIndex("by_rank").paginate(paginationOpts);
    const page = [];
    for (const row of result.page) {
      const game = await ctx.db.get("games", row.gameId);
      if (game !== null && game.status === "approved") page.push({ ...gameSummary(game), count: row.owners });
    }
    return { ...result, page };
  },
});
