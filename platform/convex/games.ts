import { paginationOptsValidator } from "convex/server";
import { ConvexError, v } from "convex/values";
import type { Id } from "./_generated/dataModel";
import { internalQuery, query, type QueryCtx } from "./_generated/server";
import { userMutation, viewerQuery, type Profile } from "./functions";
import { currentBuild, type Build } from "./model/builds";
import { canManageGame, gameBySlug, isVisibleTo, type Game } from "./model/games";
import { canPlay, purchaseOf } from "./model/ownership";
import { browsePage, searchPage } from "./model/storeBrowse";
import { syncGameListing } from "./model/storeListings";
import { buildPlatform, distribution } from "./model/validators";
import { isValidKey } from "./model/contentStore";

async function mediaOf(ctx: QueryCtx, gameId: Id<"games">) {
  return await ctx.db
    .query("gameMedia")
    .withIndex("by_game_and_order", (q) => q.eq("gameId", gameId))
    .collect();
}

async function achievementsOf(ctx: QueryCtx, gameId: Id<"games">) {
  const achievements = await ctx.db
    .query("achievements")
    .withIndex("by_game", (q) => q.eq("gameId", gameId))
    .collect();
  return achievements.map(({ _id, name, description, reward, thumbnailUrl }) => ({
    _id,
    name,
    description,
    reward,
    thumbnailUrl,
  }));
}

async function buildsOf(ctx: QueryCtx, gameId: Id<"games">): Promise<Build[]> {
  return await ctx.db
    .query("gameBuilds")
    .withIndex("by_game", (q) => q.eq("gameId", gameId))
    .collect();
}

/** What a listing still lacks before it can be submitted for review. */
async function completenessOf(ctx: QueryCtx, game: Game) {
  const hasBuild = async (platform: "windows" | "macos" | "linux" | "android") =>
    (await currentBuild(ctx, game._id, platform)) !== null;
  const { platforms } = game;
  const completeness = {
    hasThumbnail: Boolean(game.thumbnailUrl),
    hasWindowsBuild: await hasBuild("windows"),
    hasMacosBuild: await hasBuild("macos"),
    hasLinuxBuild: await hasBuild("linux"),
    hasAndroidDelivery: Boolean(platforms.androidUrl) || (await hasBuild("android")),
    hasIosDelivery: Boolean(platforms.iosUrl),
    buildsRequired: game.releaseStatus !== "upcoming",
  };
  const anyPlatform =
    platforms.windows || platforms.macos || platforms.android || platforms.ios || platforms.linux === true;
  const delivered =
    !completeness.buildsRequired ||
    ((!platforms.windows || completeness.hasWindowsBuild) &&
      (!platforms.macos || completeness.hasMacosBuild) &&
      (!platforms.linux || completeness.hasLinuxBuild) &&
      (!platforms.android || completeness.hasAndroidDelivery) &&
      (!platforms.ios || completeness.hasIosDelivery));
  return { ...completeness, coreComplete: completeness.hasThumbnail && anyPlatform && delivered };
}

async function isWishlisted(ctx: QueryCtx, viewer: Profile | null, gameId: Id<"games">) {
  if (viewer === null) return false;
  const entry = await ctx.db
    .query("wishlists")
    .withIndex("by_user_and_game", (q) => q.eq("userId", viewer._id).eq("gameId", gameId))
    .first();
  return entry !== null;
}

/** The game page: the listing with media, achievements, add-ons and the caller's relation to it. */
export const getGameDetail = viewerQuery({
  args: { slug: v.string() },
  handler: async (ctx, { slug }) => {
    const game = await gameBySlug(ctx, slug);
    if (game === null || !isVisibleTo(game, ctx.viewer)) return null;
    const purchased = ctx.viewer !== null && (await purchaseOf(ctx, ctx.viewer._id, game._id)) !== null;
    const dlc = await ctx.db
      .query("dlcs")
      .withIndex("by_game", (q) => q.eq("gameId", game._id))
      .collect();
    // The APK is handed out to those who may play the game, or to anyone when the game is free.
    const mayDownload = game.price === 0 || (ctx.viewer !== null && (await canPlay(ctx, ctx.viewer, game)));
    const androidBuild = mayDownload ? await currentBuild(ctx, game._id, "android") : null;
    return {
      ...game,
      media: await mediaOf(ctx, game._id),
      achievements: await achievementsOf(ctx, game._id),
      dlc: dlc.map(({ _id, title, price, shortDescription }) => ({ _id, title, price, shortDescription })),
      androidBuild: androidBuild ?? undefined,
      wishlisted: await isWishlisted(ctx, ctx.viewer, game._id),
      purchased,
    };
  },
});

/** One game by id: the listing for the store, plus builds and completeness for its developer. */
export const getGame = viewerQuery({
  args: { gameId: v.id("games") },
  handler: async (ctx, { gameId }) => {
    const game = await ctx.db.get("games", gameId);
    if (game === null || !isVisibleTo(game, ctx.viewer)) return null;
    const listing = { ...game, media: await mediaOf(ctx, game._id) };
    if (!canManageGame(ctx.viewer, game)) return listing;
    return { ...listing, builds: await buildsOf(ctx, game._id), completeness: await completenessOf(ctx, game) };
  },
});

const browseSort = v.union(
  v.literal("new"),
  v.literal("upcoming"),
  v.literal("alphabetical"),
  v.literal("price_desc"),
  v.literal("price_asc"),
);

/**
 * The store's search and filters. With `search` the results are ranked by match and `sort` is
 * ignored. Genres must all match; platforms match when the game runs on any of them.
 */
export const browse = query({
  args: {
    paginationOpts: paginationOptsValidator,
    search: v.optional(v.string()),
    sort: v.optional(browseSort),
    freeOnly: v.optional(v.boolean()),
    maxPrice: v.optional(v.number()),
    minPrice: v.optional(v.number()),
    onSale: v.optional(v.boolean()),
    genres: v.optional(v.array(v.string())),
    platforms: v.optional(v.array(v.string())),
    releasedOnly: v.optional(v.boolean()),
  },
  handler: async (ctx, { paginationOpts, search, sort, ...filters }) => {
    if (search !== undefined && search.trim() !== "") return await searchPage(ctx, search, filters, paginationOpts);
    return await browsePage(ctx, sort ?? "new", filters, paginationOpts);
  },
});

/** Released games, newest release first (the store's "New Releases"). */
export const listApproved = query({
  args: { paginationOpts: paginationOptsValidator },
  handler: async (ctx, { paginationOpts }) => await browsePage(ctx, "new", { releasedOnly: true }, paginationOpts),
});

/** Whether a profile may manage a game's files; for actions, which cannot read the database. */
export const managerAccess = internalQuery({
  args: { gameId: v.id("games"), profileId: v.id("users") },
  handler: async (ctx, { gameId, profileId }) => {
    const [game, profile] = await Promise.all([ctx.db.get("games", gameId), ctx.db.get("users", profileId)]);
    return game !== null && canManageGame(profile, game);
  },
});

/** A launch path must name a file inside the install folder. */
function isInstallRelativePath(launchPath: string): boolean {
  if (launchPath === "" || launchPath.length > 1024 || /^([/\\]|[A-Za-z]:)/.test(launchPath)) return false;
  return launchPath.split(/[/\\]/).every((segment) => segment !== ".." && segment !== "");
}

/**
 * Publishes a build of a game for one platform. It becomes the platform's current build; earlier
 * builds stay as history.
 */
export const addBuild = userMutation({
  args: {
    gameId: v.id("games"),
    platform: buildPlatform,
    version: v.string(),
    distribution,
    fileSize: v.number(),
    installSize: v.number(),
    sha256: v.string(),
    launchPath: v.string(),
    releaseNotes: v.optional(v.string()),
  },
  handler: async (ctx, { gameId, ...build }) => {
    const game = await ctx.db.get("games", gameId);
    if (game === null || !canManageGame(ctx.profile, game)) {
      throw new ConvexError("Only the game's developer can publish its builds.");
    }
    const version = build.version.trim();
    if (version === "" || version.length > 64) throw new ConvexError("Enter the build's version.");
    if (!/^[0-9a-fA-F]{64}$/.test(build.sha256)) throw new ConvexError("The SHA-256 must be 64 hexadecimal digits.");
    for (const size of [build.fileSize, build.installSize]) {
      if (!Number.isSafeInteger(size) || size <= 0) throw new ConvexError("Sizes must be whole numbers of bytes.");
    }
    if (!isInstallRelativePath(build.launchPath)) {
      throw new ConvexError("The launch path must be a file inside the game's folder.");
    }
    const { distribution } = build;
    if (
      distribution.kind === "hosted"
        ? !isValidKey(distribution.storageKey) || !distribution.storageKey.startsWith(`games/${gameId}/`)
        : !/^https?:\/\/\S+$/.test(distribution.downloadUrl)
    ) {
      throw new ConvexError("The build's file is not one of this game's uploads or a web address.");
    }

    const current = await ctx.db
      .query("gameBuilds")
      .withIndex("by_game_platform_current", (q) =>
        q.eq("gameId", gameId).eq("platform", build.platform).eq("isCurrent", true),
      )
      .collect();
    for (const earlier of current) await ctx.db.patch("gameBuilds", earlier._id, { isCurrent: false });
    const buildId = await ctx.db.insert("gameBuilds", {
      ...build,
      gameId,
      version,
      sha256: build.sha256.toLowerCase(),
      isCurrent: true,
    });
    // A game with a Linux build runs on Linux: the store shows its badge and lists it under Linux.
    if (build.platform === "linux" && game.platforms.linux !== true) {
      await ctx.db.patch("games", gameId, { platforms: { ...game.platforms, linux: true } });
      await syncGameListing(ctx, gameId);
    }
    return buildId;
  },
});
