// Who owns which game, and who may download and play it.
import type { Doc, Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import type { Profile } from "../functions";
import type { Game } from "./games";

export async function purchaseOf(
  ctx: QueryCtx,
  userId: Id<"users">,
  gameId: Id<"games">,
): Promise<Doc<"purchases"> | null> {
  return await ctx.db
    .query("purchases")
    .withIndex("by_user_and_game", (q) => q.eq("userId", userId).eq("gameId", gameId))
    .first();
}

/** Owners may play a game; so may its developer, who tests the builds they publish. */
export async function canPlay(ctx: QueryCtx, profile: Profile, game: Game): Promise<boolean> {
  if (game.developerId === profile._id) return true;
  return (await purchaseOf(ctx, profile._id, game._id)) !== null;
}

export async function libraryEntryOf(
  ctx: QueryCtx,
  userId: Id<"users">,
  gameId: Id<"games">,
): Promise<Doc<"libraryEntries"> | null> {
  return await ctx.db
    .query("libraryEntries")
    .withIndex("by_user_and_game", (q) => q.eq("userId", userId).eq("gameId", gameId))
    .unique();
}
