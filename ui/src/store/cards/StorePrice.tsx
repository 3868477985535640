import { formatPrice } from "../../launcher/format/formatters";
import { cn } from "../../core/ui/cn";
import { saleOf } from "./saleOf";

interface StorePriceProps {
  game: { price: number; originalPrice?: number | null };
  /** Store cards say "Free" and "50% Off"; featured and promoted cards "Free to Play" and "−50%". */
  variant?: "card" | "featured";
  className?: string;
}

/** A store listing's price: free, on sale with the struck original, or the price. */
export function StorePrice({ game, variant = "card", className }: StorePriceProps) {
  const sale = saleOf(game);
  if (game.price === 0) {
    return <span className={cn("font-semibold", className)}>{variant === "card" ? "Free" : "Free to Play"}</span>;
  }
  if (!sale) return <span className={cn("font-semibold", className)}>{formatPrice(game.price)}</span>;
  return (
    <span className={cn("inline-flex flex-wrap items-center gap-2", className)}>
      <span className="rounded-md bg-emerald-600 px-1.5 py-0.5 text-xs font-bold text-white">
        {variant === "card" ? `${sale.percent}% Off` : `−${sale.percent}%`}
      </span>
      <span className="text-muted text-sm line-through">{formatPrice(sale.originalPrice)}</span>
      <span className="font-semibold">{formatPrice(game.price)}</span>
    </span>
  );
}
