// Recording that a player acquired a game, whichever way they paid: the purchase record their
// history and library read, the wishlist entry it makes pointless, and the counts the charts rank by.
import type { Id } from "../_generated/dataModel";
import type { MutationCtx } from "../_generated/server";
import { countAcquisition } from "./storeListings";
import type { Game } from "./games";

/** An order number people can read out to support, unique enough per player and moment. */
function newOrderId(now: number): string {
  const random = Math.floor(Math.random() * 36 ** 6)
    .toString(36)
    .padStart(6, "0");
  return `TLV-${now.toString(36).toUpperCase()}-${random.toUpperCase()}`;
}

/**
 * What a purchase paid in TALVO shows in the history: the tokens' worth in cents at the platform's
 * TALVO price, or the game's price when either is unknown.
 */
export function talvoPricePaid(game: Pick<Game, "price" | "talvoPrice">, usdPrice: number | undefined): number {
  return usdPrice !== undefined && game.talvoPrice !== undefined ? Math.round(game.talvoPrice * usdPrice * 100) : game.price;
}

export async function recordPurchase(
  ctx: MutationCtx,
  purchase: {
    userId: Id<"users">;
    game: Game;
    method: "free" | "card" | "talvo";
    pricePaid: number;
    paymentId?: Id<"talvoPayments">;
    /** When it happened: now, unless the demo seed writes a shopper's past purchase. */
    purchasedAt?: number;
  },
): Promise<string> {
  const { userId, game, method, pricePaid, paymentId, purchasedAt = Date.now() } = purchase;
  const orderId = newOrderId(purchasedAt);
  await ctx.db.insert("purchases", {
    userId,
    gameId: game._id,
    orderId,
    pricePaid,
    method,
    purchasedAt,
    ...(paymentId !== undefined ? { paymentId } : {}),
  });
  // A game in the library no longer needs to be on the wishlist.
  const wished = await ctx.db
    .query("wishlists")
    .withIndex("by_user_and_game", (q) => q.eq("userId", userId).eq("gameId", game._id))
    .collect();
  for (const entry of wished) await ctx.db.delete("wishlists", entry._id);
  await countAcquisition(ctx, game._id);
  return orderId;
}
