import { ConvexError, v } from "convex/values";
import { internalMutation, query } from "./_generated/server";

function formatUsd(price: number): string {
  // Sub-dollar token prices need more than two decimals to say anything.
  const decimals = price >= 1 ? 2 : price >= 0.01 ? 4 : 6;
  return `$${price.toFixed(decimals)}`;
}

/** The platform's USD price of a token (e.g. "TALVO"); null when the platform keeps none. */
export const getPriceBySymbol = query({
  args: { symbol: v.string() },
  handler: async (ctx, { symbol }) => {
    const price = await ctx.db
      .query("tokenPrices")
      .withIndex("by_symbol", (q) => q.eq("symbol", symbol.trim().toUpperCase()))
      .unique();
    if (price === null) return null;
    return {
      symbol: price.symbol,
      usdPrice: price.usdPrice,
      usdPriceFormatted: formatUsd(price.usdPrice),
      usdPriceChange24h: price.usdPriceChange24h,
      tokenAddress: price.tokenAddress ?? null,
      fetchedAt: price.fetchedAt,
    };
  },
});

/** Sets a token's price (the seed, the admin price script, and start-up for the token address). */
export const setPrice = internalMutation({
  args: {
    symbol: v.string(),
    usdPrice: v.optional(v.number()),
    usdPriceChange24h: v.optional(v.number()),
    tokenAddress: v.optional(v.string()),
  },
  handler: async (ctx, args) => {
    const symbol = args.symbol.trim().toUpperCase();
    if (args.usdPrice !== undefined && !(Number.isFinite(args.usdPrice) && args.usdPrice >= 0)) {
      throw new ConvexError("The price must be a number of dollars, zero or more.");
    }
    if (args.tokenAddress !== undefined && !/^0x[0-9a-fA-F]{40}$/.test(args.tokenAddress)) {
      throw new ConvexError("Invalid token address.");
    }
    const existing = await ctx.db
      .query("tokenPrices")
      .withIndex("by_symbol", (q) => q.eq("symbol", symbol))
      .unique();
    const fetchedAt = Date.now();
    if (existing === null) {
      if (args.usdPrice === undefined) throw new ConvexError(`No price is known for ${symbol} yet.`);
      await ctx.db.insert("tokenPrices", {
        symbol,
        usdPrice: args.usdPrice,
        usdPriceChange24h: args.usdPriceChange24h ?? 0,
        tokenAddress: args.tokenAddress,
        fetchedAt,
      });
      return;
    }
    await ctx.db.patch("tokenPrices", existing._id, {
      ...(args.usdPrice !== undefined ? { usdPrice: args.usdPrice, fetchedAt } : {}),
      ...(args.usdPriceChange24h !== undefined ? { usdPriceChange24h: args.usdPriceChange24h } : {}),
      ...(args.tokenAddress !== undefined ? { tokenAddress: args.tokenAddress } : {}),
    });
  },
});
