// Makes the compressed copies of an image away from the page's thread.
import { fitWithin, type CompressionTarget } from "./compressionTargets";

interface CompressRequest {
  file: Blob;
  targets: CompressionTarget[];
}

const QUALITIES = [0.9, 0.8, 0.7, 0.6, 0.5, 0.4];
const SHRINK = 0.8;

async function encode(bitmap: ImageBitmap, width: number, height: number, type: string, quality: number) {
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext("2d");
  if (!context) throw new Error("No 2D canvas in this worker");
  // JPEG has no transparency: transparent parts become white rather than black.
  if (type === "image/jpeg") {
    context.fillStyle = "#fff";
    context.fillRect(0, 0, width, height);
  }
  context.drawImage(bitmap, 0, 0, width, height);
  return canvas.convertToBlob({ type, quality });
}

/** Lower quality first, then smaller sides, until the copy fits its byte limit. */
async function compress(bitmap: ImageBitmap, sourceType: string, target: CompressionTarget): Promise<Blob> {
  // WebP keeps transparency; an engine that cannot write it answers another type, and JPEG is used instead.
  const types = sourceType === "image/jpeg" ? ["image/jpeg"] : ["image/webp", "image/jpeg"];
  let { width, height } = fitWithin(bitmap.width, bitmap.height, target.maxSide);
  for (;;) {
    for (const type of types) {
      let written: Blob | null = null;
      for (const quality of QUALITIES) {
        written = await encode(bitmap, width, height, type, quality);
        if (written.type !== type) break;
        if (written.size <= target.maxBytes) return written;
      }
      if (written?.type === type && width <= 16 && height <= 16) return written;
    }
    width = Math.max(1, Math.round(width * SHRINK));
    height = Math.max(1, Math.round(height * SHRINK));
  }
}

self.onmessage = async (event: MessageEvent<CompressRequest>) => {
  try {
    const bitmap = await createImageBitmap(event.data.file);
    const copies: Blob[] = [];
    for (const target of event.data.targets) copies.push(await compress(bitmap, event.data.file.type, target));
    bitmap.close();
    self.postMessage({ copies });
  } catch (error) {
    self.postMessage({ error: error instanceof Error ? error.message : String(error) });
  }
};
