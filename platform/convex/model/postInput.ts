// Checks of what a caller writes into a post or comment: text limits, media that must be the caller's
// own uploads in the content store, and link previews made of plain web addresses.
import { ConvexError } from "convex/values";
import type { Profile } from "../functions";
import type { LinkPreview, PostMedia } from "./communityValidators";
import { publicObjectPrefix } from "./contentStore";
import { mediaKindOfExtension } from "./postMediaTypes";

export const POST_LIMITS = { title: 200, content: 10_000, comment: 2_000, media: 10, mentions: 20 };
const PREVIEW_TEXT_LIMIT = 1_000;
const URL_LIMIT = 2_048;

/** Trimmed text, or undefined when blank; longer than `limit` is refused. */
export function optionalText(value: string | undefined, limit: number, what: string): string | undefined {
  const text = value?.trim();
  if (!text) return undefined;
  if (text.length > limit) throw new ConvexError(`The ${what} may be at most ${limit} characters long.`);
  return text;
}

/** The key prefix of a profile's post media, which `storage.getPostMediaUploadUrl` hands out. */
export const postMediaKeyPrefix = (profileId: string) => `posts/${profileId}/`;

function isOwnUpload(profile: Profile, url: string): boolean {
  const prefix = publicObjectPrefix(postMediaKeyPrefix(profile._id));
  if (prefix === null || !url.startsWith(prefix)) return false;
  const key = url.slice(prefix.length);
  return /^[A-Za-z0-9._-]{1,200}$/.test(key) && !key.startsWith(".");
}

const isCount = (value: number | undefined) => value === undefined || (Number.isFinite(value) && value >= 0);

/**
 * Media of a new post or comment, in their `order`. Each file must be an upload of the caller; the
 * `type` the UI sends is the file's extension and is stored as "image/<ext>" or "video/<ext>", so that
 * screens can tell videos by the "video" prefix.
 */
export function checkNewMedia(profile: Profile, media: PostMedia[]): PostMedia[] {
  if (media.length > POST_LIMITS.media) throw new ConvexError(`A post can have at most ${POST_LIMITS.media} files.`);
  return media.map((item) => {
    if (!isOwnUpload(profile, item.url) || (item.thumbnailUrl !== undefined && !isOwnUpload(profile, item.thumbnailUrl))) {
      throw new ConvexError("Media must be uploaded through the post composer.");
    }
    if (![item.size, item.width, item.height, item.duration, item.order].every(isCount) || item.etag.length > 200) {
      throw new ConvexError("Invalid media details.");
    }
    return { ...item, type: storedMediaType(item.type) };
  });
}

export function storedMediaType(sent: string): string {
  const extension = sent.trim().toLowerCase().replace(/^.*[/.]/, "");
  const kind = mediaKindOfExtension(extension);
  if (kind === null) throw new ConvexError(`Files of type "${sent}" cannot be attached.`);
  return `${kind}/${extension}`;
}

/** Media sorted by their `order`, renumbered from 0. */
export function inOrder(media: PostMedia[]): PostMedia[] {
  return media.toSorted((a, b) => a.order - b.order).map((item, order) => ({ ...item, order }));
}

function webAddress(value: string, what: string): string {
  const text = value.trim();
  let url: URL;
  try {
    url = new URL(text);
  } catch {
    throw new ConvexError(`The link preview's ${what} is not a web address.`);
  }
  if ((url.protocol !== "http:" && url.protocol !== "https:") || text.length > URL_LIMIT) {
    throw new ConvexError(`The link preview's ${what} is not a web address.`);
  }
  return text;
}

export function checkLinkPreview(preview: LinkPreview | undefined): LinkPreview | undefined {
  if (preview === undefined) return undefined;
  const text = (value: string | null | undefined) =>
    value === null || value === undefined ? null : value.trim().slice(0, PREVIEW_TEXT_LIMIT) || null;
  return {
    url: webAddress(preview.url, "address"),
    title: text(preview.title),
    description: text(preview.description),
    image: preview.image ? webAddress(preview.image, "image") : null,
    siteName: text(preview.siteName),
  };
}
