import { userQuery } from "./functions";
import { requireAdmin } from "./model/gameAccess";

/** The platform's counts for the administration overview. */
export const getAdminStats = userQuery({
  args: {},
  handler: async (ctx) => {
    requireAdmin(ctx.profile);
    const games = await ctx.db.query("games").collect();
    const paid = (await ctx.db.query("purchases").collect()).filter((purchase) => purchase.method !== "free");
    const users = await ctx.db.query("users").collect();
    const count = (status: string) => games.filter((game) => game.status === status).length;
    return {
      games: {
        total: games.length,
        approved: count("approved"),
        pending_review: count("pending_review"),
        draft: count("draft"),
        rejected: count("rejected"),
      },
      revenue: { total: paid.reduce((sum, purchase) => sum + purchase.pricePaid, 0), sales: paid.length },
      users: { total: users.length, developers: users.filter((user) => user.role === "developer").length },
    };
  },
});
