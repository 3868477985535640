import { formatPrice } from "../../launcher/format/formatters";
import { saleOf } from "../../store/cards/saleOf";

/** "Free", the price, or "<percent>% off" with the struck original and the price. */
export function AdminPrice({ game }: { game: { price: number; originalPrice?: number | null } }) {
  const sale = saleOf(game);
  if (!sale) return <span>{formatPrice(game.price)}</span>;
  return (
    <span className="inline-flex flex-wrap items-center gap-1.5">
      <span className="text-xs font-semibold text-emerald-600 dark:text-emerald-400">{sale.percent}% off</span>
      <span className="text-muted text-xs line-through">{formatPrice(sale.originalPrice)}</span>
      <span>{formatPrice(game.price)}</span>
    </span>
  );
}
