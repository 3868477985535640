// The files a post or comment can carry: the image and video kinds the composer uploads, by extension.
// SVG is left out: a browser opening it from the content store would run its script.

const IMAGE_EXTENSIONS = ["jpg", "jpeg", "png", "gif", "webp", "avif", "bmp", "tiff"];
const VIDEO_EXTENSIONS = ["mp4", "mov", "avi", "webm", "mkv", "flv", "wmv", "m4v", "3gp"];

export const POST_MEDIA_MAX_BYTES = 20 * 1024 * 1024;

export function mediaKindOfExtension(extension: string): "image" | "video" | null {
  if (IMAGE_EXTENSIONS.includes(extension)) return "image";
  if (VIDEO_EXTENSIONS.includes(extension)) return "video";
  return null;
}

/** The lower-case extension of a file name, or "" without one. */
export function extensionOf(fileName: string): string {
  const match = /\.([A-Za-z0-9]{1,8})$/.exec(fileName.trim());
  return match ? match[1].toLowerCase() : "";
}

/**
 * Whether an upload of this extension may be declared with this content type: its own kind
 * ("image/…" for images, "video/…" for videos) or the browser's fallback for unknown files.
 */
export function contentTypeFits(extension: string, contentType: string): boolean {
  const kind = mediaKindOfExtension(extension);
  if (kind === null) return false;
  if (contentType === "application/octet-stream") return true;
  return /^[a-z]+\/[a-z0-9.+-]{1,60}$/.test(contentType) && contentType.startsWith(`${kind}/`) && contentType !== "image/svg+xml";
}
