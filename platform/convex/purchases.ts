import { paginationOptsValidator } from "convex/server";
import { ConvexError, v, type Infer } from "convex/values";
import type { Doc } from "./_generated/dataModel";
import { userMutation, userQuery, viewerQuery } from "./functions";
import {
  byTitle,
  gameSummary,
  isAvailableToAcquire,
  platformFlags,
  supportsPlatform,
} from "./model/games";
import { purchaseOf } from "./model/ownership";
import { paginateList } from "./model/pagination";
import { mayViewGameCollection, preferencesOf, viewerAccess } from "./model/preferences";
import { recordPurchase } from "./model/purchaseRecords";

const PAID_GAME_MESSAGE = "This game is not free. Buy it from the store's payment options.";

export const listMyOwnedIds = userQuery({
  args: {},
  handler: async (ctx) => {
    const purchases = await ctx.db
      .query("purchases")
      .withIndex("by_user", (q) => q.eq("userId", ctx.profile._id))
      .collect();
    return [...new Set(purchases.map((purchase) => purchase.gameId))];
  },
});

/**
 * Adds a free game to the caller's library. Paid games are refused: they are bought through the
 * store's payment flows, which record their own purchases.
 */
export const purchaseGame = userMutation({
  args: { gameId: v.id("games") },
  handler: async (ctx, { gameId }) => {
    const game = await ctx.db.get("games", gameId);
    if (game === null || game.status !== "approved") {
      throw new ConvexError("This game is not available.");
    }
    const owned = await purchaseOf(ctx, ctx.profile._id, gameId);
    if (owned !== null) return { orderId: owned.orderId };
    if (game.price > 0) throw new ConvexError(PAID_GAME_MESSAGE);
    if (!isAvailableToAcquire(game)) throw new ConvexError("This game is not released yet.");
    const orderId = await recordPurchase(ctx, { userId: ctx.profile._id, game, method: "free", pricePaid: 0 });
    return { orderId };
  },
});

const librarySort = v.union(
  v.literal("purchased"),
  v.literal("recentlyPlayed"),
  v.literal("alpha_asc"),
  v.literal("alpha_desc"),
  v.literal("playtime"),
);

type LibraryRow = {
  game: Doc<"games">;
  purchasedAt: number;
  entry: Doc<"libraryEntries"> | null;
};

function libraryOrder(sort: Infer<typeof librarySort>): (a: LibraryRow, b: LibraryRow) => number {
  const newestPurchase = (a: LibraryRow, b: LibraryRow) => b.purchasedAt - a.purchasedAt;
  switch (sort) {
    case "purchased":
      return newestPurchase;
    case "recentlyPlayed":
      return (a, b) => (b.entry?.lastPlayedAt ?? 0) - (a.entry?.lastPlayedAt ?? 0) || newestPurchase(a, b);
    case "alpha_asc":
      return (a, b) => byTitle(a.game, b.game);
    case "alpha_desc":
      return (a, b) => byTitle(b.game, a.game);
    case "playtime":
      return (a, b) =>
        (b.entry?.playtimeSeconds ?? 0) - (a.entry?.playtimeSeconds ?? 0) || newestPurchase(a, b);
  }
}

/** The caller's games. Genres must all match; platforms match when the game runs on any of them. */
export const listMyLibrary = userQuery({
  args: {
    paginationOpts: paginationOptsValidator,
    sort: librarySort,
    genres: v.optional(v.array(v.string())),
    platforms: v.optional(v.array(v.string())),
  },
  handler: async (ctx, args) => {
    const purchases = await ctx.db
      .query("purchases")
      .withIndex("by_user", (q) => q.eq("userId", ctx.profile._id))
      .collect();
    const entries = await ctx.db
      .query("libraryEntries")
      .withIndex("by_user_and_game", (q) => q.eq("userId", ctx.profile._id))
      .collect();
    const entryOf = new Map(entries.map((entry) => [entry.gameId, entry]));

    const rows: LibraryRow[] = [];
    const seen = new Set<string>();
    for (const purchase of purchases) {
      if (seen.has(purchase.gameId)) continue;
      seen.add(purchase.gameId);
      const game = await ctx.db.get("games", purchase.gameId);
      if (game === null) continue;
      const matches =
        (args.genres ?? []).every((genre) => game.genres.includes(genre)) &&
        (!args.platforms?.length || args.platforms.some((platform) => supportsPlatform(game, platform)));
      if (matches) rows.push({ game, purchasedAt: purchase.purchasedAt, entry: entryOf.get(game._id) ?? null });
    }
    rows.sort(libraryOrder(args.sort));
    const result = paginateList(rows, args.paginationOpts);
    return {
      ...result,
      page: result.page.map(({ game, purchasedAt }) => ({ ...gameSummary(game), purchasedAt })),
    };
  },
});

/** The caller's purchase history, newest first. */
export const listMyPurchases = userQuery({
  args: { paginationOpts: paginationOptsValidator },
  handler: async (ctx, { paginationOpts }) => {
    const result = await ctx.db
      .query("purchases")
      .withIndex("by_user", (q) => q.eq("userId", ctx.profile._id))
      .order("desc")
      .paginate(paginationOpts);
    const page = [];
    for (const purchase of result.page) {
      const game = await ctx.db.get("games", purchase.gameId);
      page.push({
        orderId: purchase.orderId,
        purchasedAt: purchase.purchasedAt,
        gameId: purchase.gameId,
        slug: game?.slug ?? null,
        gameName: game?.title ?? "Unavailable game",
        thumbnailUrl: game?.thumbnailUrl ?? null,
        pricePaid: purchase.pricePaid,
        platforms: game ? platformFlags(game) : null,
      });
    }
    return { ...result, page };
  },
});

const COLLECTION_LIMIT = 200;

/**
 * The games a profile owns, when the caller may see them: the owner always, friends when the owner
 * shares the collection with friends. Otherwise `allowed` is false and no game is named.
 */
export const listUserGameCollection = viewerQuery({
  args: { profileId: v.string() },
  handler: async (ctx, { profileId }) => {
    const ownerId = ctx.db.normalizeId("users", profileId);
    if (ownerId === null || (await ctx.db.get("users", ownerId)) === null) return { allowed: false, games: [] };
    const access = await viewerAccess(ctx, ctx.viewer, ownerId);
    if (!mayViewGameCollection(await preferencesOf(ctx, ownerId), access)) return { allowed: false, games: [] };
    const purchases = await ctx.db
      .query("purchases")
      .withIndex("by_user", (q) => q.eq("userId", ownerId))
      .order("desc")
      .take(COLLECTION_LIMIT);
    const games = [];
    for (const gameId of new Set(purchases.map((purchase) => purchase.gameId))) {
      const game = await ctx.db.get("games", gameId);
      if (game !== null && game.status === "approved") {
        games.push({ _id: game._id, slug: game.slug, title: game.title, thumbnailUrl: game.thumbnailUrl ?? null });
      }
    }
    return { allowed: true, games };
  },
});
