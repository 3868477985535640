// TALVO's USD price and its 24-hour change, from the platform's token price record.
import { useQuery } from "convex/react";
import { api } from "../../core/backend/api";

interface PriceRecord {
  usdPrice: string | number;
  usdPriceChange24h?: string | number;
}

export interface TalvoPrice {
  usd: number;
  change24h: number | null;
}

/** undefined while loading, null when the platform keeps no price. */
export function useTalvoPrice(): TalvoPrice | null | undefined {
  const record = useQuery(api.tokens.getPriceBySymbol, { symbol: "talvo" }) as PriceRecord | null | undefined;
  if (record === undefined) return undefined;
  const usd = Number(record?.usdPrice);
  if (!record || !Number.isFinite(usd)) return null;
  const change = Number(record.usdPriceChange24h);
  return { usd, change24h: Number.isFinite(change) ? change : null };
}

/** The USD value of a token amount, or null without a price. */
export const usdOf = (tokens: number, price: TalvoPrice | null | undefined) => (price ? tokens * price.usd : null);
