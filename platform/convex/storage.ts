// Upload slots and deletions in the content store. Every key a caller gets or deletes lies under a
// prefix of theirs: `profiles/<profile id>/`, `posts/<profile id>/`, `chat/<profile id>/` or
// `games/<game id>/<profile id>/` of a game they develop. The store picks the key's name, never the caller.
import { ConvexError, v } from "convex/values";
import { internal } from "./_generated/api";
import type { Id } from "./_generated/dataModel";
import { internalAction, type ActionCtx } from "./_generated/server";
import { userAction, type Profile } from "./functions";
import { gameFilePrefix, UPLOAD_RULES, uploaderPrefix, uploadType, type GameFileKind } from "./model/gameFiles";
import { buildPlatform } from "./model/validators";
import { deleteObject as deleteStoredObject, isValidKey, signUpload } from "./model/contentStore";
import { chatAttachmentKeyPrefix } from "./model/chatContent";
import { postMediaKeyPrefix } from "./model/postInput";
import { POST_MEDIA_MAX_BYTES, contentTypeFits, extensionOf } from "./model/postMediaTypes";

const UPLOAD_SLOT_TTL_MS = 15 * 60 * 1000;

/** Image types a browser shows without running anything; SVG is left out as it can carry script. */
const PROFILE_IMAGE_TYPES: Record<string, string> = {
  "image/png": "png",
  "image/jpeg": "jpg",
  "image/webp": "webp",
  "image/gif": "gif",
  "image/avif": "avif",
  "application/octet-stream": "bin",
};

const PROFILE_IMAGE_MAX_BYTES = { avatar: 5 * 1024 * 1024, background: 10 * 1024 * 1024 };

/** An upload slot for the caller's avatar or cover image. */
export const getProfileImageUploadUrl = userAction({
  args: {
    kind: v.union(v.literal("avatar"), v.literal("background")),
    fileName: v.string(),
    contentType: v.string(),
  },
  handler: async (ctx, { kind, contentType }) => {
    const type = contentType.trim().toLowerCase();
    const extension = PROFILE_IMAGE_TYPES[type];
    if (extension === undefined) throw new ConvexError("Choose a PNG, JPEG, WEBP, GIF or AVIF image.");
    return await signUpload({
      key: `profiles/${ctx.profile._id}/${kind}-${crypto.randomUUID()}.${extension}`,
      contentType: type,
      maxBytes: PROFILE_IMAGE_MAX_BYTES[kind],
      ttlMs: UPLOAD_SLOT_TTL_MS,
    });
  },
});

/** An upload slot for one image or video under `keyPrefix`, at most 20 MB, named by the store. */
async function mediaUploadSlot(keyPrefix: string, fileName: string, contentType: string) {
  const type = contentType.trim().toLowerCase();
  const extension = extensionOf(fileName);
  if (!contentTypeFits(extension, type)) {
    throw new ConvexError("Attach an image (JPG, PNG, GIF, WEBP, AVIF, BMP, TIFF) or a video (MP4, MOV, WEBM, …).");
  }
  return await signUpload({
    key: `${keyPrefix}${crypto.randomUUID()}.${extension}`,
    contentType: type,
    maxBytes: POST_MEDIA_MAX_BYTES,
    ttlMs: UPLOAD_SLOT_TTL_MS,
  });
}

/**
 * An upload slot for one image or video of a post or comment. The answer's `storageKey` is what the
 * post's media item names (through its public address).
 */
export const getPostMediaUploadUrl = userAction({
  args: { fileName: v.string(), contentType: v.string() },
  handler: async (ctx, { fileName, contentType }) =>
    await mediaUploadSlot(postMediaKeyPrefix(ctx.profile._id), fileName, contentType),
});

/** An upload slot for one image or video attached to a chat message. */
export const getDmAttachmentUploadUrl = userAction({
  args: { fileName: v.string(), contentType: v.string() },
  handler: async (ctx, { fileName, contentType }) =>
    await mediaUploadSlot(chatAttachmentKeyPrefix(ctx.profile._id), fileName, contentType),
});

/**
 * An upload slot for one file of a game the caller develops, of the kind's types and size. The
 * key is made here and names the game, the caller and the kind, so the records that later take
 * it accept it only for that game, from that caller, in that role.
 */
async function gameUploadSlot(
  ctx: ActionCtx & { profile: Profile },
  gameId: Id<"games">,
  kind: GameFileKind,
  fileName: string,
  contentType: string,
) {
  const refusal = await ctx.runQuery(internal.games.fileAccessRefusal, { gameId, profileId: ctx.profile._id });
  if (refusal !== null) throw new ConvexError(refusal);
  const upload = uploadType(kind, fileName, contentType);
  if (upload === null) throw new ConvexError(UPLOAD_RULES[kind].refusal);
  return await signUpload({
    key: `${uploaderPrefix(gameId, ctx.profile._id, kind)}${crypto.randomUUID()}.${upload.extension}`,
    contentType: upload.type,
    maxBytes: UPLOAD_RULES[kind].maxBytes(upload.extension),
    ttlMs: kind === "builds" ? BUILD_SLOT_TTL_MS : UPLOAD_SLOT_TTL_MS,
  });
}

/** A large build takes a while to send; its slot stays open longer. */
const BUILD_SLOT_TTL_MS = 6 * 60 * 60 * 1000;

const fileArgs = { gameId: v.id("games"), fileName: v.string(), contentType: v.string() };

/** An upload slot for a game's store-card thumbnail. */
export const getThumbnailUploadUrl = userAction({
  args: fileArgs,
  handler: async (ctx, { gameId, fileName, contentType }) => await gameUploadSlot(ctx, gameId, "thumbnail", fileName, contentType),
});

/** An upload slot for a game's logo or banner. */
export const getGameImageUploadUrl = userAction({
  args: { ...fileArgs, kind: v.union(v.literal("logo"), v.literal("banner")) },
  handler: async (ctx, { gameId, kind, fileName, contentType }) => await gameUploadSlot(ctx, gameId, kind, fileName, contentType),
});

/** An upload slot for one screenshot or trailer of a game's gallery. */
export const getMediaUploadUrl = userAction({
  args: fileArgs,
  handler: async (ctx, { gameId, fileName, contentType }) => await gameUploadSlot(ctx, gameId, "media", fileName, contentType),
});

/** An upload slot for one build of a game; an Android build is an APK, the others archives. */
export const getBuildUploadUrl = userAction({
  args: { ...fileArgs, platform: buildPlatform, version: v.string() },
  handler: async (ctx, { gameId, platform, version, fileName, contentType }) => {
    if (version.trim() === "") throw new ConvexError("Enter a version before uploading the build.");
    const isApk = extensionOf(fileName) === "apk";
    if (isApk !== (platform === "android")) {
      throw new ConvexError(platform === "android" ? "An Android build is an .apk file." : "Upload the build as an archive (.zip, .gz, .tar, .7z, .dmg).");
    }
    return await gameUploadSlot(ctx, gameId, "builds", fileName, contentType);
  },
});

/** An upload slot for an achievement's badge. */
export const getAchievementThumbnailUploadUrl = userAction({
  args: fileArgs,
  handler: async (ctx, { gameId, fileName, contentType }) =>
    await gameUploadSlot(ctx, gameId, "achievements", fileName, contentType),
});

/**
 * Deletes a replaced or unused file of a game the caller develops. A file the game's records still
 * name (a live build, the current thumbnail) stays: removing the record comes first.
 */
export const deleteObject = userAction({
  args: { gameId: v.id("games"), storageKey: v.string() },
  handler: async (ctx, { gameId, storageKey }) => {
    if (!isValidKey(storageKey) || !storageKey.startsWith(gameFilePrefix(gameId))) {
      throw new ConvexError("This file does not belong to the game.");
    }
    const refusal = await ctx.runQuery(internal.games.deletionRefusal, { gameId, profileId: ctx.profile._id, storageKey });
    if (refusal !== null) throw new ConvexError(refusal);
    await deleteStoredObject(storageKey);
    return null;
  },
});

/** Removes files left behind by records that are gone (a deleted game, a removed build). */
export const deleteGameFiles = internalAction({
  args: { keys: v.array(v.string()) },
  handler: async (_ctx, { keys }) => {
    for (const key of keys) if (isValidKey(key) && key.startsWith("games/")) await deleteStoredObject(key);
  },
});
