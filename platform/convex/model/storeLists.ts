// The store's curated rows (featured and promoted): entries in display order with their games.
import type { QueryCtx } from "../_generated/server";
import { gameSummary } from "./games";

export async function curatedRow(ctx: QueryCtx, table: "featuredGames" | "promotedGames") {
  const entries = await ctx.db.query(table).withIndex("by_order").collect();
  const rows = [];
  for (const entry of entries) {
    const game = await ctx.db.get("games", entry.gameId);
    if (game !== null && game.status === "approved") rows.push({ entryId: entry._id, game: gameSummary(game) });
  }
  return rows;
}
