import { paginationOptsValidator } from "convex/server";
import { ConvexError, v } from "convex/values";
import { internal } from "./_generated/api";
import type { Id } from "./_generated/dataModel";
import { internalQuery, query, type MutationCtx, type QueryCtx } from "./_generated/server";
import { userMutation, userQuery, viewerQuery, type Profile } from "./functions";
import { cataloguePage } from "./model/adminCatalogue";
import { currentBuild, type Build } from "./model/builds";
import { buildManagerGameFor, fileChangeRefusal, ownGameFor, requireAdmin, requireDeveloper } from "./model/gameAccess";
import { completenessOf } from "./model/gameCompleteness";
import { isUploadOf, keysInUse, type GameFileKind } from "./model/gameFiles";
import { checkCommunity, checkSlugFree, cleanListing } from "./model/gameListing";
import { removeGame } from "./model/gameRemoval";
import { canManageGame, gameBySlug, isVisibleTo, type Game } from "./model/games";
import { canPlay, purchaseOf } from "./model/ownership";
import { extensionOf } from "./model/postMediaTypes";
import { browsePage, searchPage } from "./model/storeBrowse";
import { syncGameListing } from "./model/storeListings";
import { achievementsOf } from "./model/achievementList";
import { buildPlatform, distribution, gameListingFields, gameStatus, mediaItemFields } from "./model/validators";

async function mediaOf(ctx: QueryCtx, gameId: Id<"games">) {
  return await ctx.db
    .query("gameMedia")
    .withIndex("by_game_and_order", (q) => q.eq("gameId", gameId))
    .collect();
}

async function buildsOf(ctx: QueryCtx, gameId: Id<"games">): Promise<Build[]> {
  return await ctx.db
    .query("gameBuilds")
    .withIndex("by_game", (q) => q.eq("gameId", gameId))
    .collect();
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


/** The caller's games, newest first, with what each still lacks before review. */
export const getMyGamesPaginated = userQuery({
  args: { paginationOpts: paginationOptsValidator },
  handler: async (ctx, { paginationOpts }) => {
    requireDeveloper(ctx.profile);
    const result = await ctx.db
      .query("games")
      .withIndex("by_developer", (q) => q.eq("developerId", ctx.profile._id))
      .order("desc")
      .paginate(paginationOpts);
    return {
      ...result,
      page: await Promise.all(result.page.map(async (game) => ({ ...game, completeness: await completenessOf(ctx, game) }))),
    };
  },
});

/** Every game, for administrators: search, status, genre and platform filters, four orders. */
export const adminListGames = userQuery({
  args: {
    paginationOpts: paginationOptsValidator,
    search: v.optional(v.string()),
    status: v.optional(gameStatus),
    genres: v.optional(v.array(v.string())),
    platforms: v.optional(v.array(v.string())),
    sort: v.optional(v.union(v.literal("new"), v.literal("alphabetical"), v.literal("price_asc"), v.literal("price_desc"))),
  },
  handler: async (ctx, { paginationOpts, ...filters }) => {
    requireAdmin(ctx.profile);
    return await cataloguePage(ctx, filters, paginationOpts);
  },
});

/** Games waiting for review, longest waiting first. */
export const listPendingReview = userQuery({
  args: { paginationOpts: paginationOptsValidator },
  handler: async (ctx, { paginationOpts }) => {
    requireAdmin(ctx.profile);
    const result = await ctx.db
      .query("games")
      .withIndex("by_status_and_submittedAt", (q) => q.eq("status", "pending_review"))
      .paginate(paginationOpts);
    return {
      ...result,
      page: result.page.map(({ _id, title, developer, price, submittedAt }) => ({ _id, title, developer, price, submittedAt })),
    };
  },
});

/** A new draft listing by the caller. */
export const createGame = userMutation({
  args: gameListingFields,
  handler: async (ctx, listing) => {
    requireDeveloper(ctx.profile);
    const clean = cleanListing({ ...listing, platforms: { ...listing.platforms, linux: undefined } });
    await checkSlugFree(ctx, clean.slug);
    await checkCommunity(ctx, clean.communityId);
    const gameId = await ctx.db.insert("games", { ...clean, developerId: ctx.profile._id, status: "draft" });
    await syncGameListing(ctx, gameId);
    return gameId;
  },
});

/** Replaces the listing of a draft or rejected game. Linux support follows the game's builds. */
export const updateGame = userMutation({
  args: { gameId: v.id("games"), ...gameListingFields },
  handler: async (ctx, { gameId, ...listing }) => {
    const game = await ownGameFor(ctx, ctx.profile, gameId, "editable");
    const clean = cleanListing({ ...listing, platforms: { ...listing.platforms, linux: game.platforms.linux } });
    await checkSlugFree(ctx, clean.slug, gameId);
    await checkCommunity(ctx, clean.communityId);
    await ctx.db.replace("games", gameId, {
      ...clean,
      developerId: game.developerId,
      status: game.status,
      rejectionReason: game.rejectionReason,
      thumbnailUrl: game.thumbnailUrl,
      logoUrl: game.logoUrl,
      bannerImageUrl: game.bannerImageUrl,
      approvedAt: game.approvedAt,
      submittedAt: game.submittedAt,
    });
    await syncGameListing(ctx, gameId);
    return null;
  },
});

/** What a live game may change without another review: prices, links and its club. */
export const updateApprovedGame = userMutation({
  args: {
    gameId: v.id("games"),
    price: v.number(),
    originalPrice: v.optional(v.number()),
    talvoPrice: v.optional(v.number()),
    communityId: v.optional(v.string()),
    websiteUrl: v.optional(v.string()),
    supportUrl: v.optional(v.string()),
  },
  handler: async (ctx, { gameId, ...changes }) => {
    const game = await ownGameFor(ctx, ctx.profile, gameId);
    if (game.status !== "approved") throw new ConvexError("Only a live game has live settings; edit the listing instead.");
    // The live settings are sent whole: a field left out is cleared (a discount ended, a link removed).
    const { price, originalPrice, talvoPrice, communityId, websiteUrl, supportUrl } = changes;
    const clean = cleanListing({ ...game, price, originalPrice, talvoPrice, communityId, websiteUrl, supportUrl });
    await checkCommunity(ctx, clean.communityId);
    await ctx.db.patch("games", gameId, {
      price: clean.price,
      originalPrice: clean.originalPrice,
      talvoPrice: clean.talvoPrice,
      communityId: clean.communityId,
      websiteUrl: clean.websiteUrl,
      supportUrl: clean.supportUrl,
    });
    await syncGameListing(ctx, gameId);
    return null;
  },
});

/** Sends a complete draft or rejected game to the review queue. */
export const submitForReview = userMutation({
  args: { gameId: v.id("games") },
  handler: async (ctx, { gameId }) => {
    const game = await ownGameFor(ctx, ctx.profile, gameId, "editable");
    if (!(await completenessOf(ctx, game)).coreComplete) {
      throw new ConvexError("The listing is not complete: add a thumbnail, a platform and the builds it needs.");
    }
    await ctx.db.patch("games", gameId, { status: "pending_review", submittedAt: Date.now() });
    await syncGameListing(ctx, gameId);
    return null;
  },
});

async function gameInReview(ctx: QueryCtx, profile: Profile, gameId: Id<"games">): Promise<Game> {
  requireAdmin(profile);
  const game = await ctx.db.get("games", gameId);
  if (game === null) throw new ConvexError("There is no such game.");
  if (game.status !== "pending_review") throw new ConvexError(`This game is ${game.status.replace("_", " ")}, not pending review.`);
  return game;
}

/** Puts a game in review live in the store. */
export const approveGame = userMutation({
  args: { gameId: v.id("games") },
  handler: async (ctx, { gameId }) => {
    await gameInReview(ctx, ctx.profile, gameId);
    await ctx.db.patch("games", gameId, { status: "approved", approvedAt: Date.now(), rejectionReason: undefined });
    await syncGameListing(ctx, gameId);
    return null;
  },
});

/** Sends a game in review back to its developer with the reason. */
export const rejectGame = userMutation({
  args: { gameId: v.id("games"), reason: v.string() },
  handler: async (ctx, { gameId, reason }) => {
    await gameInReview(ctx, ctx.profile, gameId);
    const text = reason.trim();
    if (text === "") throw new ConvexError("Provide a rejection reason so the developer can fix the issues.");
    if (text.length > 2000) throw new ConvexError("The rejection reason is longer than 2000 characters.");
    await ctx.db.patch("games", gameId, { status: "rejected", rejectionReason: text });
    await syncGameListing(ctx, gameId);
    return null;
  },
});

/** Deletes a draft with its media, builds, achievements and files. Published games are never deleted. */
export const deleteGame = userMutation({
  args: { gameId: v.id("games") },
  handler: async (ctx, { gameId }) => {
    requireAdmin(ctx.profile);
    const game = await ctx.db.get("games", gameId);
    if (game === null) throw new ConvexError("There is no such game.");
    if (game.status !== "draft") throw new ConvexError("Only drafts can be deleted.");
    await removeGame(ctx, gameId);
    return null;
  },
});

/** A launch path must name a file inside the install folder. */
function isInstallRelativePath(launchPath: string): boolean {
  if (launchPath === "" || launchPath.length > 1024 || /^([/\\]|[A-Za-z]:)/.test(launchPath)) return false;
  return launchPath.split(/[/\\]/).every((segment) => segment !== ".." && segment !== "");
}

/** Whether the game has a Linux build left; the store's Linux badge follows it. */
async function syncLinuxSupport(ctx: MutationCtx, game: Game): Promise<void> {
  const linux = (await currentBuild(ctx, game._id, "linux")) !== null;
  if (linux !== (game.platforms.linux === true)) await ctx.db.patch("games", game._id, { platforms: { ...game.platforms, linux } });
  await syncGameListing(ctx, game._id);
}

/**
 * Publishes a build of a game for one platform. It becomes the platform's current build; earlier
 * builds stay as history. A hosted build names a file the caller uploaded for this game.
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
    const game = await buildManagerGameFor(ctx, ctx.profile, gameId);
    const version = build.version.trim();
    if (version === "" || version.length > 64) throw new ConvexError("Enter the build's version.");
    if (!/^[0-9a-fA-F]{64}$/.test(build.sha256)) throw new ConvexError("The SHA-256 must be 64 hexadecimal digits.");
    for (const size of [build.fileSize, build.installSize]) {
      if (!Number.isSafeInteger(size) || size <= 0) throw new ConvexError("Sizes must be whole numbers of bytes.");
    }
    if (!isInstallRelativePath(build.launchPath)) {
      throw new ConvexError("The launch path must be a file inside the game's folder.");
    }
    const releaseNotes = build.releaseNotes?.trim() || undefined;
    if (releaseNotes !== undefined && releaseNotes.length > 5000) throw new ConvexError("The release notes are longer than 5000 characters.");
    const { distribution } = build;
    if (
      distribution.kind === "hosted"
        ? !isUploadOf(distribution.storageKey, gameId, ctx.profile._id, "builds")
        : !/^https?:\/\/\S+$/.test(distribution.downloadUrl) || distribution.downloadUrl.length > 2048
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
      releaseNotes,
      sha256: build.sha256.toLowerCase(),
      isCurrent: true,
    });
    await syncLinuxSupport(ctx, game);
    return buildId;
  },
});

/** Removes a build; when it was current, the newest earlier build of its platform takes its place. */
export const removeBuild = userMutation({
  args: { buildId: v.id("gameBuilds") },
  handler: async (ctx, { buildId }) => {
    const build = await ctx.db.get("gameBuilds", buildId);
    if (build === null) throw new ConvexError("There is no such build.");
    const game = await buildManagerGameFor(ctx, ctx.profile, build.gameId);
    await ctx.db.delete("gameBuilds", buildId);
    if (build.isCurrent) {
      const previous = await currentBuild(ctx, game._id, build.platform);
      if (previous !== null) await ctx.db.patch("gameBuilds", previous._id, { isCurrent: true });
    }
    await syncLinuxSupport(ctx, game);
    if (build.distribution.kind === "hosted" && !(await keysInUse(ctx, game._id)).has(build.distribution.storageKey)) {
      await ctx.scheduler.runAfter(0, internal.storage.deleteGameFiles, { keys: [build.distribution.storageKey] });
    }
    return null;
  },
});

const MAX_MEDIA = 20;
const VIDEO_EXTENSIONS = new Set(["mp4", "webm", "mov"]);

/** Adds an uploaded screenshot or trailer at the end of the gallery (20 at most). */
export const addMedia = userMutation({
  args: { gameId: v.id("games"), ...mediaItemFields },
  handler: async (ctx, { gameId, ...item }) => {
    const game = await ownGameFor(ctx, ctx.profile, gameId);
    if (!isUploadOf(item.storageKey, gameId, ctx.profile._id, "media")) throw new ConvexError("The file is not one of this game's uploads.");
    const isVideo = VIDEO_EXTENSIONS.has(extensionOf(item.storageKey));
    if (item.kind !== (isVideo ? "video" : "image") || item.role !== (isVideo ? "trailer" : "screenshot")) {
      throw new ConvexError('Images are screenshots and videos are trailers; the file is a ' + (isVideo ? "video." : "image."));
    }
    if (!Number.isSafeInteger(item.fileSize) || item.fileSize <= 0) throw new ConvexError("The file size must be a whole number of bytes.");
    for (const measure of [item.width, item.height, item.duration]) {
      if (measure !== undefined && (!Number.isFinite(measure) || measure < 0)) throw new ConvexError("Sizes and durations cannot be negative.");
    }
    const gallery = await ctx.db
      .query("gameMedia")
      .withIndex("by_game_and_order", (q) => q.eq("gameId", gameId))
      .collect();
    if (gallery.length >= MAX_MEDIA) throw new ConvexError(`A gallery holds at most ${MAX_MEDIA} items.`);
    const order = gallery.reduce((last, media) => Math.max(last, media.order), -1) + 1;
    await ctx.db.insert("gameMedia", { ...item, mimeType: item.mimeType.trim().slice(0, 100), gameId, order });
    await syncGameListing(ctx, game._id);
    return null;
  },
});

export const removeMedia = userMutation({
  args: { mediaId: v.id("gameMedia") },
  handler: async (ctx, { mediaId }) => {
    const media = await ctx.db.get("gameMedia", mediaId);
    if (media === null) throw new ConvexError("There is no such media item.");
    await ownGameFor(ctx, ctx.profile, media.gameId);
    await ctx.db.delete("gameMedia", mediaId);
    await syncGameListing(ctx, media.gameId);
    return null;
  },
});

/** Puts the gallery in the given order; the list must hold each of the game's items once. */
export const reorderMedia = userMutation({
  args: { gameId: v.id("games"), orderedIds: v.array(v.id("gameMedia")) },
  handler: async (ctx, { gameId, orderedIds }) => {
    await ownGameFor(ctx, ctx.profile, gameId);
    const gallery = await ctx.db
      .query("gameMedia")
      .withIndex("by_game_and_order", (q) => q.eq("gameId", gameId))
      .collect();
    const known = new Set(gallery.map((media) => media._id));
    if (orderedIds.length !== known.size || new Set(orderedIds).size !== known.size || orderedIds.some((id) => !known.has(id))) {
      throw new ConvexError("The new order must list each of the game's media items once.");
    }
    for (const [order, id] of orderedIds.entries()) await ctx.db.patch("gameMedia", id, { order });
    await syncGameListing(ctx, gameId);
    return null;
  },
});

type ImageField = "thumbnailUrl" | "logoUrl" | "bannerImageUrl";
const IMAGE_KIND: Record<ImageField, GameFileKind> = { thumbnailUrl: "thumbnail", logoUrl: "logo", bannerImageUrl: "banner" };
const imageField = v.union(v.literal("logoUrl"), v.literal("bannerImageUrl"));

/** Sets or clears one of a game's images and answers the key it replaced, for deletion. */
async function writeImage(ctx: MutationCtx & { profile: Profile }, gameId: Id<"games">, field: ImageField, storageKey: string | undefined) {
  const game = await ownGameFor(ctx, ctx.profile, gameId);
  if (storageKey !== undefined && !isUploadOf(storageKey, gameId, ctx.profile._id, IMAGE_KIND[field])) {
    throw new ConvexError("The image is not one of this game's uploads.");
  }
  const previousKey = game[field];
  await ctx.db.patch("games", gameId, { [field]: storageKey });
  await syncGameListing(ctx, gameId);
  return { previousKey: previousKey !== storageKey ? previousKey : undefined };
}

export const setGameThumbnail = userMutation({
  args: { gameId: v.id("games"), storageKey: v.string() },
  handler: async (ctx, { gameId, storageKey }) => await writeImage(ctx, gameId, "thumbnailUrl", storageKey),
});

export const removeGameThumbnail = userMutation({
  args: { gameId: v.id("games") },
  handler: async (ctx, { gameId }) => await writeImage(ctx, gameId, "thumbnailUrl", undefined),
});

export const setGameImage = userMutation({
  args: { gameId: v.id("games"), field: imageField, storageKey: v.string() },
  handler: async (ctx, { gameId, field, storageKey }) => await writeImage(ctx, gameId, field, storageKey),
});

export const removeGameImage = userMutation({
  args: { gameId: v.id("games"), field: imageField },
  handler: async (ctx, { gameId, field }) => await writeImage(ctx, gameId, field, undefined),
});

/** Why a profile may not upload files for a game now, or null; for the storage actions. */
export const fileAccessRefusal = internalQuery({
  args: { gameId: v.id("games"), profileId: v.id("users") },
  handler: async (ctx, { gameId, profileId }) => await fileChangeRefusal(ctx, await ctx.db.get("users", profileId), gameId),
});

/** Why a profile may not delete one of a game's files, or null: it must not be in use. */
export const deletionRefusal = internalQuery({
  args: { gameId: v.id("games"), profileId: v.id("users"), storageKey: v.string() },
  handler: async (ctx, { gameId, profileId, storageKey }) => {
    const refusal = await fileChangeRefusal(ctx, await ctx.db.get("users", profileId), gameId);
    if (refusal !== null) return refusal;
    return (await keysInUse(ctx, gameId)).has(storageKey) ? "This file is still in use by the game; remove it from the game first." : null;
  },
});
