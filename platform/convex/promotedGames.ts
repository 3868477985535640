import { query } from "./_generated/server";
import { curatedRow } from "./model/storeLists";

/** The store's promoted games in display order; games no longer live are left out. */
export const listPromoted = query({
  args: {},
  handler: async (ctx) =>
    (await curatedRow(ctx, "promotedGames")).map(({ entryId, game }) => ({ promotedId: entryId, game })),
});
