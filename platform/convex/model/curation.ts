// Administrators' curation of the store's featured and promoted rows.
import { ConvexError, v } from "convex/values";
import type { Id } from "../_generated/dataModel";
import type { MutationCtx, QueryCtx } from "../_generated/server";
import { userMutation, userQuery } from "../functions";
import { catalogueRow } from "./catalogueRow";
import { requireAdmin } from "./gameAccess";

type CuratedTable = "featuredGames" | "promotedGames";

/** Every entry, in display order, with its game whatever the game's status (the store shows only live ones). */
async function curatedEntries(ctx: QueryCtx, table: CuratedTable) {
  const entries = await ctx.db.query(table).withIndex("by_order").collect();
  const rows = [];
  for (const entry of entries) {
    const game = await ctx.db.get("games", entry.gameId);
    if (game !== null) rows.push({ entryId: entry._id, addedAt: entry.addedAt ?? entry._creationTime, game: await catalogueRow(ctx, game) });
  }
  return rows;
}

/** Adds a live game at the end of the row; adding it again changes nothing. */
async function addCurated(ctx: MutationCtx, table: CuratedTable, gameId: Id<"games">): Promise<void> {
  const game = await ctx.db.get("games", gameId);
  if (game === null) throw new ConvexError("There is no such game.");
  if (game.status !== "approved") throw new ConvexError("Only live games can be shown in the store's rows.");
  const existing = await ctx.db.query(table).withIndex("by_game", (q) => q.eq("gameId", gameId)).first();
  if (existing !== null) return;
  const last = await ctx.db.query(table).withIndex("by_order").order("desc").first();
  await ctx.db.insert(table, { gameId, order: (last?.order ?? -1) + 1, addedAt: Date.now() });
}

async function removeCurated(ctx: MutationCtx, table: CuratedTable, gameId: Id<"games">): Promise<void> {
  const entries = await ctx.db.query(table).withIndex("by_game", (q) => q.eq("gameId", gameId)).collect();
  for (const entry of entries) await ctx.db.delete(table, entry._id);
}

/** The administrators' functions of one curated row; `idField` names the entry's id in the list. */
export function curationFunctions<IdField extends string>(table: CuratedTable, idField: IdField) {
  return {
    listAdmin: userQuery({
      args: {},
      handler: async (ctx) => {
        requireAdmin(ctx.profile);
        return (await curatedEntries(ctx, table)).map(({ entryId, ...entry }) => ({ [idField]: entryId, ...entry }) as typeof entry & Record<IdField, Id<CuratedTable>>);
      },
    }),
    add: userMutation({
      args: { gameId: v.id("games") },
      handler: async (ctx, { gameId }) => {
        requireAdmin(ctx.profile);
        await addCurated(ctx, table, gameId);
        return null;
      },
    }),
    remove: userMutation({
      args: { gameId: v.id("games") },
      handler: async (ctx, { gameId }) => {
        requireAdmin(ctx.profile);
        await removeCurated(ctx, table, gameId);
        return null;
      },
    }),
  };
}
