import { useQuery } from "convex/react";
import { api } from "../../../core/backend/api";

/** The platform's token price record (`tokens.getPriceBySymbol`). */
interface TokenPriceRecord {
  tokenAddress?: string | null;
  symbol: string;
  usdPrice: string | number;
  usdPriceFormatted?: string;
  usdPriceChange24h?: string | number;
  fetchedAt?: number;
}

/** The USD price of a token: undefined while loading, null when the platform keeps none. */
export function useTokenPrice(symbol: string): number | null | undefined {
  const record = useQuery(api.tokens.getPriceBySymbol, { symbol }) as TokenPriceRecord | null | undefined;
  if (record === undefined) return undefined;
  const price = record === null ? NaN : Number(record.usdPrice);
  return Number.isFinite(price) ? price : null;
}
