// The composer's media list: files already on the post and files picked now, in the order they will have.
import { fileExtension } from "../media/mediaKind";
import type { PostMedia } from "../model/postTypes";

export type ComposerMedia =
  | { key: string; kind: "existing"; media: PostMedia }
  | { key: string; kind: "new"; file: File; previewUrl: string | null };

let nextKey = 0;
const newKey = () => `media-${(nextKey += 1)}`;

/** GIFs and audio are not previewed from the local file. */
const hasLocalPreview = (file: File) =>
  fileExtension(file.name) !== "gif" && !file.type.startsWith("audio/") && !file.type.includes("gif");

export function pickedMedia(file: File): ComposerMedia {
  return { key: newKey(), kind: "new", file, previewUrl: hasLocalPreview(file) ? URL.createObjectURL(file) : null };
}

export const existingMedia = (media: PostMedia): ComposerMedia => ({ key: newKey(), kind: "existing", media });

export function releasePreview(item: ComposerMedia): void {
  if (item.kind === "new" && item.previewUrl) URL.revokeObjectURL(item.previewUrl);
}

/** The list with the item at `from` moved to `to`. */
export function moveItem<T>(items: readonly T[], from: number, to: number): T[] {
  if (from === to || from < 0 || from >= items.length) return [...items];
  const next = [...items];
  const [moved] = next.splice(from, 1);
  next.splice(Math.min(Math.max(to, 0), next.length), 0, moved);
  return next;
}

/** New files with their places in the whole list; the kept files' etags with theirs. */
export function splitForSubmit(items: readonly ComposerMedia[]) {
  const newFiles: { file: File; order: number }[] = [];
  const keepMedia: { etag: string; order: number }[] = [];
  items.forEach((item, order) => {
    if (item.kind === "new") newFiles.push({ file: item.file, order });
    else keepMedia.push({ etag: item.media.etag, order });
  });
  return { newFiles, keepMedia };
}
