// What the post composer's media picker takes: up to ten files of at most 20 MB each.

export const MAX_MEDIA_ITEMS = 10;
export const MAX_MEDIA_BYTES = 20 * 1024 * 1024;
export const MEDIA_ACCEPT = "image/*,video/*,audio/*";

type PickedFile = Pick<File, "name" | "size" | "type">;

const isImageFile = (file: PickedFile) => file.type.startsWith("image/") || file.name.toLowerCase().endsWith(".gif");

/**
 * The files of a drop that fit the free slots, or the refusal of the whole drop when one of them is too
 * large.
 */
export function takeDroppedFiles<F extends PickedFile>(
  files: readonly F[],
  present: number,
): { taken: F[]; error?: undefined } | { taken: []; error: string } {
  const taken = files.slice(0, Math.max(0, MAX_MEDIA_ITEMS - present));
  const tooLarge = taken.find((file) => file.size > MAX_MEDIA_BYTES);
  if (tooLarge) {
    const limit = isImageFile(tooLarge) ? "image" : "video/audio";
    return { taken: [], error: `"${tooLarge.name}" exceeds the 20 MB ${limit} limit.` };
  }
  return { taken };
}
