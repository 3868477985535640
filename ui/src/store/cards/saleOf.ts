import { discountPercent } from "../../launcher/gamePage/PriceBlock";

export interface Sale {
  percent: number;
  originalPrice: number;
}

/** A paid game is on sale when its original price is above its price; free games show as free. */
export function saleOf(game: { price: number; originalPrice?: number | null }): Sale | null {
  const { price, originalPrice } = game;
  if (price <= 0 || originalPrice === undefined || originalPrice === null || !(price < originalPrice)) return null;
  return { percent: discountPercent(price, originalPrice), originalPrice };
}
