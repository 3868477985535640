// The two copies made of every still image before upload.

export interface CompressionTarget {
  maxBytes: number;
  maxSide: number;
}

export const MAIN_COPY: CompressionTarget = { maxBytes: 5 * 1024 * 1024, maxSide: 1200 };
export const THUMBNAIL_COPY: CompressionTarget = { maxBytes: 512 * 1024, maxSide: 480 };

/** The size that fits `maxSide` on the longer side, never enlarged. */
export function fitWithin(width: number, height: number, maxSide: number): { width: number; height: number } {
  const scale = Math.min(1, maxSide / Math.max(width, height, 1));
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
}

export const extensionForType = (type: string) => (type === "image/jpeg" ? "jpg" : type.replace("image/", ""));
