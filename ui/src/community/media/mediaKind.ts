// Which upload path a file takes, by its lower-case extension.

const IMAGE_EXTENSIONS = new Set(["jpg", "jpeg", "png", "gif", "webp", "avif", "bmp", "tiff"]);
const VIDEO_EXTENSIONS = new Set(["mp4", "mov", "avi", "webm", "mkv", "flv", "wmv", "m4v", "3gp"]);

export type MediaKind = "gif" | "image" | "video";

export function fileExtension(fileName: string): string {
  const dot = fileName.lastIndexOf(".");
  return dot < 0 ? "" : fileName.slice(dot + 1).toLowerCase();
}

export function mediaKindOf(fileName: string): MediaKind | null {
  const extension = fileExtension(fileName);
  if (extension === "gif") return "gif";
  if (IMAGE_EXTENSIONS.has(extension)) return "image";
  if (VIDEO_EXTENSIONS.has(extension)) return "video";
  return null;
}

/** Shown media counts as a video when its stored type says so. */
export const isVideoType = (type: string | undefined) => Boolean(type?.startsWith("video"));
