// Upload slots and deletions in the content store. Every key a caller gets or deletes lies under a
// prefix of theirs: `profiles/<profile id>/`, `posts/<profile id>/`, `chat/<profile id>/` or
// `games/<game id>/` of a game they manage. The store picks the key's name, never the caller.
import { ConvexError, v } from "convex/values";
import { internal } from "./_generated/api";
import { userAction } from "./functions";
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

/** Deletes a file of a game the caller manages (its developer or an administrator). */
export const deleteObject = userAction({
  args: { gameId: v.id("games"), storageKey: v.string() },
  handler: async (ctx, { gameId, storageKey }) => {
    if (!isValidKey(storageKey) || !storageKey.startsWith(`games/${gameId}/`)) {
      throw new ConvexError("This file does not belong to the game.");
    }
    const mayManage = await ctx.runQuery(internal.games.managerAccess, { gameId, profileId: ctx.profile._id });
    if (!mayManage) throw new ConvexError("Only the game's developer can delete its files.");
    await deleteStoredObject(storageKey);
    return null;
  },
});
