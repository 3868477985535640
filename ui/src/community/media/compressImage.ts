// Runs the image compression worker for one file; the worker ships with the UI's build.
import type { CompressionTarget } from "./compressionTargets";

export function compressImage(file: Blob, targets: CompressionTarget[]): Promise<Blob[]> {
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL("./compressImage.worker.ts", import.meta.url), { type: "module" });
    const finish = () => worker.terminate();
    worker.onmessage = (event: MessageEvent<{ copies?: Blob[]; error?: string }>) => {
      finish();
      if (event.data.copies) resolve(event.data.copies);
      else reject(new Error(event.data.error ?? "Image compression failed"));
    };
    worker.onerror = (event) => {
      finish();
      reject(new Error(event.message || "Image compression failed"));
    };
    worker.postMessage({ file, targets });
  });
}
