// The demo catalogue's writes, called by the platform's seed (platform/seed) on an empty backend.
import { v, type Infer } from "convex/values";
import type { Id } from "./_generated/dataModel";
import { internalMutation, internalQuery, type MutationCtx } from "./_generated/server";
import { isAvailableToAcquire, type Game } from "./model/games";
import { purchaseOf } from "./model/ownership";
import { recordPurchase, talvoPricePaid } from "./model/purchaseRecords";
import { syncGameListing } from "./model/storeListings";
import {
  buildPlatform,
  distribution,
  gameListingFields,
  mediaKind,
  mediaRole,
  purchaseMethod,
} from "./model/validators";
import { addToWishlist } from "./model/wishlistRecords";

const seedGame = v.object({
  ...gameListingFields,
  thumbnailUrl: v.string(),
  logoUrl: v.optional(v.string()),
  bannerImageUrl: v.optional(v.string()),
  media: v.array(
    v.object({
      kind: mediaKind,
      role: mediaRole,
      storageKey: v.string(),
      mimeType: v.string(),
      fileSize: v.number(),
      width: v.optional(v.number()),
      height: v.optional(v.number()),
    }),
  ),
  achievements: v.array(
    v.object({ name: v.string(), description: v.string(), reward: v.string(), thumbnailUrl: v.string() }),
  ),
  dlc: v.array(v.object({ title: v.string(), price: v.number(), shortDescription: v.string() })),
  builds: v.array(
    v.object({
      platform: buildPlatform,
      version: v.string(),
      distribution,
      fileSize: v.number(),
      installSize: v.number(),
      sha256: v.string(),
      launchPath: v.string(),
      releaseNotes: v.optional(v.string()),
    }),
  ),
});

/** A made-up player whose past store activity fills the charts; a profile without an account. */
const seedShopper = v.object({
  authUserId: v.string(),
  email: v.string(),
  identifier: v.string(),
  nickname: v.string(),
  bio: v.string(),
  activity: v.array(
    v.object({ action: v.union(...purchaseMethod.members, v.literal("wishlist")), slug: v.string(), at: v.number() }),
  ),
});
type Shopper = Infer<typeof seedShopper>;
type ShopperAction = Shopper["activity"][number]["action"];

/** Why a player could not have done this in the store at that time, or null when they could. */
function implausible(game: Game, action: ShopperAction, at: number, relation: { owned: boolean; wished: boolean }) {
  if (relation.owned) return "they own it already";
  if (action === "wishlist") return relation.wished ? "it is on their wishlist already" : null;
  const releasedAt = game.releaseStatus === "released" && game.releaseDate ? Date.parse(game.releaseDate) : undefined;
  if (!isAvailableToAcquire(game) || (releasedAt !== undefined && at < releasedAt)) return "it is not out yet";
  if ((action === "free") !== (game.price === 0)) return game.price === 0 ? "it is free" : "it has a price";
  if (action === "talvo" && game.talvoPrice === undefined) return "it has no TALVO price";
  return null;
}

/**
 * Writes the shoppers' profiles and, in time order, what each did, through the records the store's own
 * purchase and wishlist paths write, so histories, wishlists and every chart count agree.
 */
async function insertShoppers(ctx: MutationCtx, gameIds: Map<string, Id<"games">>, shoppers: Shopper[], usdPrice: number) {
  for (const { activity, ...profile } of shoppers) {
    const userId = await ctx.db.insert("users", { ...profile, emailVerified: false, role: "user" });
    for (const { action, slug, at } of activity.toSorted((a, b) => a.at - b.at)) {
      const gameId = gameIds.get(slug);
      const game = gameId === undefined ? null : await ctx.db.get("games", gameId);
      if (game === null) throw new Error(`The demo shopper ${profile.identifier}'s game ${slug} is not in the catalogue.`);
      const wished = await ctx.db
        .query("wishlists")
        .withIndex("by_user_and_game", (q) => q.eq("userId", userId).eq("gameId", game._id))
        .first();
      const owned = (await purchaseOf(ctx, userId, game._id)) !== null;
      const problem = implausible(game, action, at, { owned, wished: wished !== null });
      if (problem !== null) {
        const deed = action === "wishlist" ? "wishlist" : `get (${action})`;
        throw new Error(`The demo shopper ${profile.identifier} cannot ${deed} ${slug} then: ${problem}.`);
      }
      if (action === "wishlist") await addToWishlist(ctx, userId, game._id, at);
      else {
        const pricePaid = action === "talvo" ? talvoPricePaid(game, usdPrice) : game.price;
        await recordPurchase(ctx, { userId, game, method: action, pricePaid, purchasedAt: at });
      }
    }
  }
}

export const isEmpty = internalQuery({
  args: {},
  handler: async (ctx) => (await ctx.db.query("games").first()) === null,
});

/**
 * Fills the store's index rows (and the chart's wishlist adds) of a catalogue written before they
 * existed (a data folder from an earlier version, also one with listings but no search index);
 * answers how many games it listed. Does nothing once the search index has words.
 */
export const listCatalogue = internalMutation({
  args: {},
  handler: async (ctx) => {
    if ((await ctx.db.query("gameSearchWords").first()) !== null) return 0;
    const games = await ctx.db.query("games").collect();
    for (const game of games) await syncGameListing(ctx, game._id);
    // Wishlist adds were not recorded apart from the wishlists then: the entries there count.
    if ((await ctx.db.query("wishlistAdds").first()) === null) {
      for (const { userId, gameId, addedAt } of await ctx.db.query("wishlists").collect()) {
        await ctx.db.insert("wishlistAdds", { userId, gameId, addedAt });
      }
    }
    return games.length;
  },
});

/**
 * Writes the whole demo catalogue, and the demo shoppers' activity when given, in one transaction; does
 * nothing when games exist already.
 */
export const insertCatalogue = internalMutation({
  args: {
    studio: v.object({
      authUserId: v.string(),
      email: v.string(),
      identifier: v.string(),
      nickname: v.string(),
      bio: v.string(),
    }),
    games: v.array(seedGame),
    featured: v.array(v.string()),
    promoted: v.array(v.string()),
    tokenPrice: v.object({ symbol: v.string(), usdPrice: v.number(), usdPriceChange24h: v.number() }),
    shoppers: v.optional(v.array(seedShopper)),
  },
  handler: async (ctx, args) => {
    if ((await ctx.db.query("games").first()) !== null) return { inserted: 0 };
    const now = Date.now();
    const developerId = await ctx.db.insert("users", {
      ...args.studio,
      emailVerified: true,
      role: "developer",
      officialAt: now,
    });

    const gameIds = new Map<string, Id<"games">>();
    for (const { media, achievements, dlc, builds, ...listing } of args.games) {
      const gameId = await ctx.db.insert("games", {
        ...listing,
        developerId,
        status: "approved",
        approvedAt: now,
      });
      gameIds.set(listing.slug, gameId);
      for (const [order, item] of media.entries()) await ctx.db.insert("gameMedia", { ...item, gameId, order });
      for (const achievement of achievements) await ctx.db.insert("achievements", { ...achievement, gameId });
      for (const addOn of dlc) await ctx.db.insert("dlcs", { ...addOn, gameId });
      for (const build of builds) await ctx.db.insert("gameBuilds", { ...build, gameId, isCurrent: true });
      await syncGameListing(ctx, gameId);
    }

    const curate = async (table: "featuredGames" | "promotedGames", slugs: string[]) => {
      for (const [order, slug] of slugs.entries()) {
        const gameId = gameIds.get(slug);
        if (gameId === undefined) throw new Error(`The curated game ${slug} is not in the catalogue.`);
        await ctx.db.insert(table, { gameId, order });
      }
    };
    await curate("featuredGames", args.featured);
    await curate("promotedGames", args.promoted);

    const { symbol, usdPrice, usdPriceChange24h } = args.tokenPrice;
    const price = await ctx.db
      .query("tokenPrices")
      .withIndex("by_symbol", (q) => q.eq("symbol", symbol))
      .unique();
    if (price === null) await ctx.db.insert("tokenPrices", { symbol, usdPrice, usdPriceChange24h, fetchedAt: now });
    await insertShoppers(ctx, gameIds, args.shoppers ?? [], (price ?? args.tokenPrice).usdPrice);
    return { inserted: gameIds.size };
  },
});
