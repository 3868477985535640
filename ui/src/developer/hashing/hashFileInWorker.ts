// Runs the hashing worker for one file. Aborting stops the worker at once and rejects with AbortError.
import type { HashWorkerMessage } from "./hashFile.worker";

export function hashFileInWorker(
  file: Blob,
  onProgress: (fraction: number) => void,
  signal?: AbortSignal,
): Promise<string> {
  return new Promise((resolve, reject) => {
    if (signal?.aborted) return reject(new DOMException("Hashing cancelled", "AbortError"));
    const worker = new Worker(new URL("./hashFile.worker.ts", import.meta.url), { type: "module" });
    const onAbort = () => {
      finish();
      reject(new DOMException("Hashing cancelled", "AbortError"));
    };
    const finish = () => {
      worker.terminate();
      signal?.removeEventListener("abort", onAbort);
    };
    signal?.addEventListener("abort", onAbort);
    worker.onmessage = (event: MessageEvent<HashWorkerMessage>) => {
      const message = event.data;
      if ("hashedBytes" in message) return onProgress(file.size === 0 ? 1 : message.hashedBytes / file.size);
      finish();
      if ("sha256" in message) resolve(message.sha256);
      else reject(new Error(message.error));
    };
    worker.onerror = (event) => {
      finish();
      reject(new Error(event.message || "The file could not be hashed"));
    };
    worker.postMessage({ file });
  });
}
