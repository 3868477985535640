// Administrators' curation of the store's featured and promoted rows.
import { ConvexError } from "convex/values";
import type { Id } from "../_generated/dataModel";
import type { MutationCtx, QueryCtx } from "../_generated/server";
import { catalogueRow } from "./catalogueRow";

type CuratedTable = "featuredGames" | "promotedGames";

/** Every entry, in display order, with its game whatever the game's status (the store shows only live ones). */
export async function curatedEntries(ctx: QueryCtx, table: CuratedTable) {
  const entries = await ctx.db.query(table).withIndex("by_order").collect();
  const rows = [];
  for (const entry of entries) {
    const game = await ctx.db.get("games", entry.gameId);
    if (game !== null) rows.push({ entryId: entry._id, addedAt: entry.addedAt ?? entry._creationTime, game: await catalogueRow(ctx, game) });
  }
  return rows;
}

/** Adds a live game at the end of the row; adding it again changes nothing. */
export async function addCurated(ctx: MutationCtx, table: CuratedTable, gameId: Id<"games">): Promise<void> {
  const game = await ctx.db.get("games", gameId);
  if (game === null) throw new ConvexError("There is no such game.");
  if (game.status !== "approved") throw new ConvexError("Only live games can be shown in the store's rows.");
  const existing = await ctx.db.query(table).withIndex("by_game", (q) => q.eq("gameId", gameId)).first();
  if (existing !== null) return;
  const last = await ctx.db.query(table).withIndex("by_order").order("desc").first();
  await ctx.db.insert(table, { gameId, order: (last?.order ?? -1) + 1, addedAt: Date.now() });
}

export async function removeCurated(ctx: MutationCtx, table: CuratedTable, gameId: Id<"games">): Promise<void> {
  const entries = await ctx.db.query(table).withIndex("by_game", (q) => q.eq("gameId", gameId)).collect();
  for (const entry of entries) await ctx.db.delete(table, entry._id);
}
