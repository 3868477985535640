// The store's charts: games ranked by what players did in the last 30 days.
import { paginationOptsValidator } from "convex/server";
import type { Id } from "./_generated/dataModel";
import { query, type QueryCtx } from "./_generated/server";
import { approvedGames, byNewestRelease, gameSummary, supportsPlatform, type Game } from "./model/games";
import { paginateList } from "./model/pagination";

const CHART_WINDOW_MS = 30 * 24 * 60 * 60 * 1000;

function countBy(ids: Id<"games">[]): Map<Id<"games">, number> {
  const counts = new Map<Id<"games">, number>();
  for (const id of ids) counts.set(id, (counts.get(id) ?? 0) + 1);
  return counts;
}

/** Live games with a count above zero, highest count first. */
async function chart(ctx: QueryCtx, counts: Map<Id<"games">, number>, include: (game: Game) => boolean) {
  const ranked = [];
  for (const [gameId, count] of counts) {
    const game = await ctx.db.get("games", gameId);
    if (game !== null && game.status === "approved" && include(game)) ranked.push({ game, count });
  }
  ranked.sort((a, b) => b.count - a.count || byNewestRelease(a.game, b.game));
  return ranked.map(({ game, count }) => ({ ...gameSummary(game), count }));
}

async function recentPurchases(ctx: QueryCtx) {
  const since = Date.now() - CHART_WINDOW_MS;
  return await ctx.db
    .query("purchases")
    .withIndex("by_purchasedAt", (q) => q.gte("purchasedAt", since))
    .collect();
}

export const topSelling = query({
  args: { paginationOpts: paginationOptsValidator },
  handler: async (ctx, { paginationOpts }) => {
    const sales = (await recentPurchases(ctx)).filter((purchase) => purchase.pricePaid > 0);
    const ranked = await chart(ctx, countBy(sales.map((sale) => sale.gameId)), () => true);
    return paginateList(ranked, paginationOpts);
  },
});

export const topFreeDownloaded = query({
  args: { paginationOpts: paginationOptsValidator },
  handler: async (ctx, { paginationOpts }) => {
    const claims = (await recentPurchases(ctx)).filter((purchase) => purchase.pricePaid === 0);
    const ranked = await chart(ctx, countBy(claims.map((claim) => claim.gameId)), (game) => game.price === 0);
    return paginateList(ranked, paginationOpts);
  },
});

export const topWishlisted = query({
  args: { paginationOpts: paginationOptsValidator },
  handler: async (ctx, { paginationOpts }) => {
    const since = Date.now() - CHART_WINDOW_MS;
    const adds = await ctx.db
      .query("wishlists")
      .withIndex("by_addedAt", (q) => q.gte("addedAt", since))
      .collect();
    const ranked = await chart(ctx, countBy(adds.map((add) => add.gameId)), () => true);
    return paginateList(ranked, paginationOpts);
  },
});

/** Every live mobile game, most acquired (all time) first, then newest. */
export const topMobile = query({
  args: { paginationOpts: paginationOptsValidator },
  handler: async (ctx, { paginationOpts }) => {
    const mobile = (await approvedGames(ctx)).filter(
      (game) => supportsPlatform(game, "android") || supportsPlatform(game, "ios"),
    );
    const ranked = [];
    for (const game of mobile) {
      const owners = await ctx.db
        .query("purchases")
        .withIndex("by_game", (q) => q.eq("gameId", game._id))
        .collect();
      ranked.push({ game, count: owners.length });
    }
    ranked.sort((a, b) => b.count - a.count || byNewestRelease(a.game, b.game));
    return paginateList(
      ranked.map(({ game, count }) => ({ ...gameSummary(game), count })),
      paginationOpts,
    );
  },
});
