// A game as the administration lists show it: listing facts, status and acquisition counts.
import type { QueryCtx } from "../_generated/server";
import { platformFlags, type Game } from "./games";
import { gameSales } from "./gameStats";

export async function catalogueRow(ctx: QueryCtx, game: Game) {
  const sales = await gameSales(ctx, game._id);
  return {
    _id: game._id,
    _creationTime: game._creationTime,
    title: game.title,
    slug: game.slug,
    thumbnailUrl: game.thumbnailUrl,
    developer: game.developer,
    genres: game.genres,
    platforms: platformFlags(game),
    price: game.price,
    originalPrice: game.originalPrice,
    downloadCount: sales.downloads,
    purchaseCount: sales.purchases,
    status: game.status,
  };
}
