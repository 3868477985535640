import { v } from "convex/values";
import { query } from "./_generated/server";
import { userMutation, userQuery } from "./functions";
import { addCurated, curatedEntries, removeCurated } from "./model/curation";
import { requireAdmin } from "./model/gameAccess";
import { curatedRow } from "./model/storeLists";

/** The store's featured games in display order; games no longer live are left out. */
export const listFeatured = query({
  args: {},
  handler: async (ctx) =>
    (await curatedRow(ctx, "featuredGames")).map(({ entryId, game }) => ({ featuredId: entryId, game })),
});

/** Every featured entry, for administrators. */
export const listFeaturedAdmin = userQuery({
  args: {},
  handler: async (ctx) => {
    requireAdmin(ctx.profile);
    return (await curatedEntries(ctx, "featuredGames")).map(({ entryId, ...entry }) => ({ featuredId: entryId, ...entry }));
  },
});

export const addFeatured = userMutation({
  args: { gameId: v.id("games") },
  handler: async (ctx, { gameId }) => {
    requireAdmin(ctx.profile);
    await addCurated(ctx, "featuredGames", gameId);
    return null;
  },
});

export const removeFeatured = userMutation({
  args: { gameId: v.id("games") },
  handler: async (ctx, { gameId }) => {
    requireAdmin(ctx.profile);
    await removeCurated(ctx, "featuredGames", gameId);
    return null;
  },
});
