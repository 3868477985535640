// The media gallery's limits and its reordering.

export const GALLERY_LIMIT = 20;

const IMAGE_EXTENSIONS = [".png", ".jpg", ".jpeg", ".webp", ".gif"];
const VIDEO_EXTENSIONS = [".mp4", ".webm", ".mov"];

export type GalleryKind = "image" | "video";

export function galleryKindOf(fileName: string): GalleryKind | null {
  const name = fileName.toLowerCase();
  if (IMAGE_EXTENSIONS.some((extension) => name.endsWith(extension))) return "image";
  if (VIDEO_EXTENSIONS.some((extension) => name.endsWith(extension))) return "video";
  return null;
}

export const GALLERY_ACCEPT = [...IMAGE_EXTENSIONS, ...VIDEO_EXTENSIONS].join(",");

/** The accepted files of a drop that still fit beside the `used` places (stored and uploading). */
export function filesThatFit<T extends { name: string }>(files: T[], used: number): T[] {
  return files.filter((file) => galleryKindOf(file.name) !== null).slice(0, Math.max(0, GALLERY_LIMIT - used));
}

/** The ids after moving the item at `from` to `to`. */
export function moveItem<T>(items: readonly T[], from: number, to: number): T[] {
  const next = [...items];
  const [moved] = next.splice(from, 1);
  next.splice(to, 0, moved);
  return next;
}
