import { query } from "./_generated/server";
import { curationFunctions } from "./model/curation";
import { curatedRow } from "./model/storeLists";

/** The store's promoted games in display order; games no longer live are left out. */
export const listPromoted = query({
  args: {},
  handler: async (ctx) =>
    (await curatedRow(ctx, "promotedGames")).map(({ entryId, game }) => ({ promotedId: entryId, game })),
});

const curation = curationFunctions("promotedGames", "promotedId");

/** Every promoted entry with its game, for administrators. */
export const listPromotedAdmin = curation.listAdmin;
/** Adds a live game at the end of the row (administrators). */
export const addPromoted = curation.add;
export const removePromoted = curation.remove;
