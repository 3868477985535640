import { userQuery } from "./functions";
import { requireDeveloper } from "./model/gameAccess";
import { gameStats } from "./model/gameStats";

/** All-time figures of the caller's games, highest revenue first, with their totals. */
export const getDeveloperStats = userQuery({
  args: {},
  handler: async (ctx) => {
    requireDeveloper(ctx.profile);
    const games = await ctx.db
      .query("games")
      .withIndex("by_developer", (q) => q.eq("developerId", ctx.profile._id))
      .collect();
    const rows = await Promise.all(
      games.map(async (game) => ({
        gameId: game._id,
        title: game.title,
        thumbnailUrl: game.thumbnailUrl,
        status: game.status,
        price: game.price,
        ...(await gameStats(ctx, game._id)),
      })),
    );
    rows.sort((a, b) => b.revenue - a.revenue || a.title.localeCompare(b.title));
    const total = (field: "revenue" | "purchases" | "downloads" | "wishlists" | "playtimeSeconds") =>
      rows.reduce((sum, row) => sum + row[field], 0);
    const count = (status: string) => games.filter((game) => game.status === status).length;
    return {
      summary: {
        totalRevenue: total("revenue"),
        totalSales: total("purchases"),
        totalDownloads: total("downloads"),
        totalWishlists: total("wishlists"),
        totalPlaytimeSeconds: total("playtimeSeconds"),
        totalGames: games.length,
      },
      statusCounts: {
        approved: count("approved"),
        pending_review: count("pending_review"),
        draft: count("draft"),
        rejected: count("rejected"),
      },
      games: rows,
    };
  },
});
