import { query } from "./_generated/server";
import { curatedRow } from "./model/storeLists";

/** The store's featured games in display order; games no longer live are left out. */
export const listFeatured = query({
  args: {},
  handler: async (ctx) =>
    (await curatedRow(ctx, "featuredGames")).map(({ entryId, game }) => ({ featuredId: entryId, game })),
});
