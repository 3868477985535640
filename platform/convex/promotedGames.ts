import { v } from "convex/values";
import { query } from "./_generated/server";
import { userMutation, userQuery } from "./functions";
import { addCurated, curatedEntries, removeCurated } from "./model/curation";
import { requireAdmin } from "./model/gameAccess";
import { curatedRow } from "./model/storeLists";

/** The store's promoted games in display order; games no longer live are left out. */
export const listPromoted = query({
  args: {},
  handler: async (ctx) =>
    (await curatedRow(ctx, "promotedGames")).map(({ entryId, game }) => ({ promotedId: entryId, game })),
});

/** Every promoted entry, for administrators. */
export const listPromotedAdmin = userQuery({
  args: {},
  handler: async (ctx) => {
    requireAdmin(ctx.profile);
    return (await curatedEntries(ctx, "promotedGames")).map(({ entryId, ...entry }) => ({ promotedId: entryId, ...entry }));
  },
});

export const addPromoted = userMutation({
  args: { gameId: v.id("games") },
  handler: async (ctx, { gameId }) => {
    requireAdmin(ctx.profile);
    await addCurated(ctx, "promotedGames", gameId);
    return null;
  },
});

export const removePromoted = userMutation({
  args: { gameId: v.id("games") },
  handler: async (ctx, { gameId }) => {
    requireAdmin(ctx.profile);
    await removeCurated(ctx, "promotedGames", gameId);
    return null;
  },
});
