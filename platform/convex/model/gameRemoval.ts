// Deleting a game: its records go in one transaction, its files are removed afterwards.
import { internal } from "../_generated/api";
import type { Id } from "../_generated/dataModel";
import type { MutationCtx } from "../_generated/server";
import { gameFilePrefix, keysInUse } from "./gameFiles";
import { syncGameListing } from "./storeListings";

export async function removeGame(ctx: MutationCtx, gameId: Id<"games">): Promise<void> {
  const keys = [...(await keysInUse(ctx, gameId))].filter((key) => key.startsWith(gameFilePrefix(gameId)));
  const rows = [
    ...(await ctx.db.query("gameMedia").withIndex("by_game_and_order", (q) => q.eq("gameId", gameId)).collect()),
    ...(await ctx.db.query("gameBuilds").withIndex("by_game", (q) => q.eq("gameId", gameId)).collect()),
    ...(await ctx.db.query("achievements").withIndex("by_game", (q) => q.eq("gameId", gameId)).collect()),
    ...(await ctx.db.query("dlcs").withIndex("by_game", (q) => q.eq("gameId", gameId)).collect()),
    ...(await ctx.db.query("featuredGames").withIndex("by_game", (q) => q.eq("gameId", gameId)).collect()),
    ...(await ctx.db.query("promotedGames").withIndex("by_game", (q) => q.eq("gameId", gameId)).collect()),
    ...(await ctx.db.query("wishlists").withIndex("by_game", (q) => q.eq("gameId", gameId)).collect()),
  ];
  for (const row of rows) await ctx.db.delete(row._id);
  await ctx.db.delete("games", gameId);
  await syncGameListing(ctx, gameId);
  if (keys.length > 0) await ctx.scheduler.runAfter(0, internal.storage.deleteGameFiles, { keys });
}
