// Sends a file to a pre-signed upload slot with one HTTP PUT. The request streams the file from disk,
// so a build of gigabytes is never held in the page's memory.

export const contentTypeOf = (file: Blob, fallback = "application/octet-stream") => file.type || fallback;

export class UploadError extends Error {}

export interface UploadOptions {
  /** The fraction of the file's bytes sent so far, from 0 to 1. */
  onProgress?: (fraction: number) => void;
  /** Aborting stops the request and rejects with an AbortError. */
  signal?: AbortSignal;
}

/** Answers the stored object's ETag (quotes removed), or null when the store sends none. */
export function putToUploadSlot(
  uploadUrl: string,
  file: Blob,
  contentType = contentTypeOf(file),
  { onProgress, signal }: UploadOptions = {},
): Promise<string | null> {
  return new Promise((resolve, reject) => {
    if (signal?.aborted) return reject(new DOMException("Upload cancelled", "AbortError"));
    const request = new XMLHttpRequest();
    const onAbort = () => request.abort();
    signal?.addEventListener("abort", onAbort);
    const settle = () => signal?.removeEventListener("abort", onAbort);
    request.open("PUT", uploadUrl);
    request.setRequestHeader("Content-Type", contentType);
    if (onProgress) {
      request.upload.onprogress = (event) => {
        if (event.lengthComputable && event.total > 0) onProgress(event.loaded / event.total);
      };
    }
    request.onload = () => {
      settle();
      if (request.status < 200 || request.status >= 300) {
        return reject(new UploadError(`Upload failed (${request.status}): ${request.responseText}`));
      }
      onProgress?.(1);
      resolve(request.getResponseHeader("etag")?.replaceAll('"', "") ?? null);
    };
    request.onerror = () => {
      settle();
      reject(new UploadError("Network error during upload"));
    };
    request.onabort = () => {
      settle();
      reject(new DOMException("Upload cancelled", "AbortError"));
    };
    request.send(file);
  });
}
