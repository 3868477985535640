import { formatUsdRange } from "../format/amounts";
import { useTalvoPrice } from "./useTalvoPrice";

/** The change's sign, its absolute value with 2 decimals, "% " and "24h". */
export const changeText = (change: number) => `${change >= 0 ? "+" : "-"}${Math.abs(change).toFixed(2)}% 24h`;

/** TALVO's price in USD with its 24-hour change. */
export function TokenPriceCard() {
  const price = useTalvoPrice();
  return (
    <div className="surface flex items-center gap-3 p-4" data-testid="token-price-card">
      <img src="/assets/talvo-round.png" alt="" className="size-8" />
      <div>
        <p className="text-muted text-xs font-medium">TALVO</p>
        <p className="text-lg font-semibold">{price ? formatUsdRange(price.usd, 4, 6) : "—"}</p>
      </div>
      {price?.change24h !== null && price?.change24h !== undefined && (
        <span className={price.change24h >= 0 ? "ml-auto text-sm text-emerald-500" : "ml-auto text-sm text-red-500"}>
          {changeText(price.change24h)}
        </span>
      )}
    </div>
  );
}
