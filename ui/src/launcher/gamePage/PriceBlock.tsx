import { formatPrice } from "../format/formatters";
import type { GameDetail } from "./gameDetail";

/** Whole-percent discount of a sale price against the original. */
export function discountPercent(price: number, originalPrice: number): number {
  return Math.round(((originalPrice - price) / originalPrice) * 100);
}

export function PriceBlock({ game }: { game: Pick<GameDetail, "price" | "originalPrice" | "talvoPrice"> }) {
  const { price, originalPrice, talvoPrice } = game;
  const onSale = price > 0 && originalPrice !== undefined && originalPrice !== null && originalPrice > price;
  return (
    <div className="space-y-1">
      {onSale ? (
        <div className="flex items-center gap-3">
          <span className="rounded-md bg-emerald-600 px-2 py-0.5 text-sm font-bold text-white">
            −{discountPercent(price, originalPrice)}%
          </span>
          <span className="text-muted text-sm line-through">{formatPrice(originalPrice)}</span>
          <span className="text-2xl font-bold">{formatPrice(price)}</span>
        </div>
      ) : (
        <p className="text-2xl font-bold">{formatPrice(price)}</p>
      )}
      {talvoPrice !== undefined && talvoPrice !== null && (
        <p className="text-muted text-sm">
          or <span className="font-semibold text-zinc-900 dark:text-white">{talvoPrice} TALVO</span>
        </p>
      )}
    </div>
  );
}
