import { defineSchema, defineTable } from "convex/server";
import { v } from "convex/values";
import {
  buildPlatform,
  distribution,
  gameListingFields,
  gameStatus,
  mediaItemFields,
  purchaseMethod,
  role,
} from "./model/validators";
import { communityTables } from "./model/communityTables";
import { socialTables } from "./model/socialTables";

/**
 * What the store's lists filter and order an approved game by, kept by `syncGameListing` whenever
 * a game changes. The keys are texts whose order is the list's order (model/sortKeys.ts).
 */
const listingFields = {
  gameId: v.id("games"),
  upcoming: v.boolean(),
  price: v.number(),
  onSale: v.boolean(),
  windows: v.boolean(),
  macos: v.boolean(),
  linux: v.boolean(),
  android: v.boolean(),
  ios: v.boolean(),
  /** One field per genre of the game, named by `genreFieldKey`, so a filter can ask for several. */
  genreSet: v.record(v.string(), v.boolean()),
  /** Released games newest first, then upcoming ones soonest first. */
  newKey: v.string(),
  /** Title order; ties in listing order. */
  titleKey: v.string(),
  priceAscKey: v.string(),
  priceDescKey: v.string(),
};

export default defineSchema({
  /** Profiles, one per account of the authentication service (`authUserId` = its user id). */
  users: defineTable({
    authUserId: v.string(),
    email: v.string(),
    emailVerified: v.boolean(),
    role: role,
    identifier: v.string(),
    nickname: v.optional(v.string()),
    nicknameChangedAt: v.optional(v.number()),
    avatarUrl: v.optional(v.string()),
    backgroundUrl: v.optional(v.string()),
    bio: v.optional(v.string()),
    location: v.optional(v.string()),
    website: v.optional(v.string()),
    languagePreference: v.optional(v.string()),
    walletAddress: v.optional(v.string()),
    officialAt: v.optional(v.number()),
  })
    .index("by_authUserId", ["authUserId"])
    .index("by_identifier", ["identifier"])
    .index("by_email", ["email"]),

  /** Sessions of the authentication service, mirrored by the hash of their token. */
  authSessions: defineTable({
    tokenHash: v.string(),
    authUserId: v.string(),
    expiresAt: v.number(),
  })
    .index("by_tokenHash", ["tokenHash"])
    .index("by_authUserId", ["authUserId"]),

  passwordResets: defineTable({
    email: v.string(),
    otpHash: v.string(),
    token: v.string(),
    expiresAt: v.number(),
    failedAttempts: v.number(),
  }).index("by_email", ["email"]),

  games: defineTable({
    ...gameListingFields,
    developerId: v.id("users"),
    status: gameStatus,
    rejectionReason: v.optional(v.string()),
    thumbnailUrl: v.optional(v.string()),
    logoUrl: v.optional(v.string()),
    bannerImageUrl: v.optional(v.string()),
    approvedAt: v.optional(v.number()),
    /** When the game last went into review. */
    submittedAt: v.optional(v.number()),
  })
    .index("by_slug", ["slug"])
    .index("by_status", ["status"])
    .index("by_status_and_submittedAt", ["status", "submittedAt"])
    .index("by_developer", ["developerId"]),

  /** A user's request for developer access: one per user, asked again after a denial. */
  developerRequests: defineTable({
    userId: v.id("users"),
    organizationName: v.string(),
    country: v.string(),
    status: v.union(v.literal("pending"), v.literal("approved"), v.literal("denied")),
    requestedAt: v.number(),
    decidedAt: v.optional(v.number()),
  })
    .index("by_user", ["userId"])
    .index("by_requestedAt", ["requestedAt"]),

  gameMedia: defineTable({
    gameId: v.id("games"),
    ...mediaItemFields,
    order: v.number(),
  }).index("by_game_and_order", ["gameId", "order"]),

  /** Every build a developer published; one per platform is current, older ones are history. */
  gameBuilds: defineTable({
    gameId: v.id("games"),
    platform: buildPlatform,
    version: v.string(),
    distribution: distribution,
    fileSize: v.number(),
    installSize: v.number(),
    sha256: v.string(),
    launchPath: v.string(),
    releaseNotes: v.optional(v.string()),
    isCurrent: v.boolean(),
  })
    .index("by_game", ["gameId"])
    .index("by_game_platform_current", ["gameId", "platform", "isCurrent"]),

  achievements: defineTable({
    gameId: v.id("games"),
    name: v.string(),
    description: v.string(),
    reward: v.string(),
    thumbnailUrl: v.optional(v.string()),
  }).index("by_game", ["gameId"]),

  dlcs: defineTable({
    gameId: v.id("games"),
    title: v.string(),
    price: v.number(),
    shortDescription: v.string(),
  }).index("by_game", ["gameId"]),

  purchases: defineTable({
    userId: v.id("users"),
    gameId: v.id("games"),
    orderId: v.string(),
    pricePaid: v.number(),
    method: purchaseMethod,
    purchasedAt: v.number(),
    /** The TALVO payment that bought the game. */
    paymentId: v.optional(v.id("talvoPayments")),
  })
    .index("by_user", ["userId"])
    .index("by_user_and_game", ["userId", "gameId"])
    .index("by_game", ["gameId"])
    .index("by_purchasedAt", ["purchasedAt"])
    .index("by_method_and_purchasedAt", ["method", "purchasedAt"]),

  /**
   * A payment of a game in TALVO on chain: created with its own receiving address, paid once a
   * transaction moving the amount there is verified; `txHash` can pay one payment only.
   */
  talvoPayments: defineTable({
    userId: v.id("users"),
    gameId: v.id("games"),
    walletAddress: v.string(),
    tokenAddress: v.string(),
    chainId: v.number(),
    amountWei: v.string(),
    usdEstimate: v.optional(v.number()),
    toAddress: v.string(),
    addressIndex: v.number(),
    status: v.union(v.literal("pending"), v.literal("paid"), v.literal("failed")),
    failureReason: v.optional(v.string()),
    txHash: v.optional(v.string()),
    createdAt: v.number(),
    settledAt: v.optional(v.number()),
  })
    .index("by_txHash", ["txHash"])
    .index("by_user", ["userId"]),

  /** The next receiving-address number of TALVO payments (one document). */
  talvoPaymentSequence: defineTable({ next: v.number() }),

  /** A player's install record and play time for one game. */
  libraryEntries: defineTable({
    userId: v.id("users"),
    gameId: v.id("games"),
    installed: v.boolean(),
    installedVersion: v.optional(v.string()),
    installPath: v.optional(v.string()),
    launchCommand: v.optional(v.string()),
    installedAt: v.optional(v.number()),
    playtimeSeconds: v.number(),
    lastPlayedAt: v.optional(v.number()),
  })
    .index("by_user_and_game", ["userId", "gameId"])
    .index("by_game", ["gameId"]),

  /** Each play session counted in a player's play time, so that a replayed one is counted once. */
  playSessions: defineTable({
    userId: v.id("users"),
    gameId: v.id("games"),
    startedAt: v.number(),
    seconds: v.number(),
  }).index("by_user_game_and_start", ["userId", "gameId", "startedAt"]),

  wishlists: defineTable({
    userId: v.id("users"),
    gameId: v.id("games"),
    addedAt: v.number(),
  })
    .index("by_user", ["userId"])
    .index("by_user_and_game", ["userId", "gameId"])
    .index("by_game", ["gameId"])
    .index("by_addedAt", ["addedAt"]),

  /** When each player last added each game to their wishlist; kept after removal, for the charts. */
  wishlistAdds: defineTable({
    userId: v.id("users"),
    gameId: v.id("games"),
    addedAt: v.number(),
  })
    .index("by_user_and_game", ["userId", "gameId"])
    .index("by_addedAt", ["addedAt"]),

  /** One row per approved game: the store's sorts read these indexes, a search ranks these rows. */
  gameListings: defineTable({
    ...listingFields,
    title: v.string(),
    /** Developer, publisher, tags and genres: what a search matches besides the title. */
    otherText: v.string(),
  })
    .index("by_game", ["gameId"])
    .index("by_new", ["upcoming", "newKey"])
    .index("by_title", ["titleKey"])
    .index("by_price_asc", ["priceAscKey"])
    .index("by_price_desc", ["priceDescKey"])
    // Free games alone (the home page's free row, the "Free" price filter).
    .index("by_price_and_new", ["price", "upcoming", "newKey"])
    .index("by_price_and_title", ["price", "titleKey"]),

  /** One row per word of an approved game's title, studios, tags and genres: the store's search index. */
  gameSearchWords: defineTable({ gameId: v.id("games"), word: v.string(), titleKey: v.string() })
    .index("by_game", ["gameId"])
    .index("by_word", ["word", "titleKey"]),

  /** One row per genre of an approved game, for genre filters. */
  gameGenreListings: defineTable({ ...listingFields, genre: v.string() })
    .index("by_game", ["gameId"])
    .index("by_new", ["genre", "upcoming", "newKey"])
    .index("by_title", ["genre", "titleKey"])
    .index("by_price_asc", ["genre", "priceAscKey"])
    .index("by_price_desc", ["genre", "priceDescKey"])
    .index("by_price_and_new", ["genre", "price", "upcoming", "newKey"])
    .index("by_price_and_title", ["genre", "price", "titleKey"]),

  /**
   * One row per platform of an approved game, and one per platform group the store asks for
   * ("windows+macos", "android+ios") that the game is in, for platform filters.
   */
  gamePlatformListings: defineTable({ ...listingFields, platform: v.string() })
    .index("by_game", ["gameId"])
    .index("by_new", ["platform", "upcoming", "newKey"])
    .index("by_title", ["platform", "titleKey"])
    .index("by_price_asc", ["platform", "priceAscKey"])
    .index("by_price_desc", ["platform", "priceDescKey"])
    .index("by_price_and_new", ["platform", "price", "upcoming", "newKey"])
    .index("by_price_and_title", ["platform", "price", "titleKey"]),

  /** Approved mobile games by how often they were acquired (all time), then newest release. */
  mobileChart: defineTable({ gameId: v.id("games"), owners: v.number(), rankKey: v.string() })
    .index("by_game", ["gameId"])
    .index("by_rank", ["rankKey"]),

  featuredGames: defineTable({ gameId: v.id("games"), order: v.number(), addedAt: v.optional(v.number()) })
    .index("by_order", ["order"])
    .index("by_game", ["gameId"]),

  promotedGames: defineTable({ gameId: v.id("games"), order: v.number(), addedAt: v.optional(v.number()) })
    .index("by_order", ["order"])
    .index("by_game", ["gameId"]),

  ...communityTables,

  ...socialTables,

  tokenPrices: defineTable({
    symbol: v.string(),
    usdPrice: v.number(),
    usdPriceChange24h: v.number(),
    tokenAddress: v.optional(v.string()),
    fetchedAt: v.number(),
  }).index("by_symbol", ["symbol"]),
});
