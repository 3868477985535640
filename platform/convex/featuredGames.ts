import { query } from "./_generated/server";
import { curationFunctions } from "./model/curation";
import { curatedRow } from "./model/storeLists";

/** The store's featured games in display order; games no longer live are left out. */
export const listFeatured = query({
  args: {},
  handler: async (ctx) =>
    (await curatedRow(ctx, "featuredGames")).map(({ entryId, game }) => ({ featuredId: entryId, game })),
});

const curation = curationFunctions("featuredGames", "featuredId");

/** Every featured entry with its game, for administrators. */
export const listFeaturedAdmin = curation.listAdmin;
/** Adds a live game at the end of the row (administrators). */
export const addFeatured = curation.add;
export const removeFeatured = curation.remove;
