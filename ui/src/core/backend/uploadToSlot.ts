// Sends a file to a pre-signed upload slot with one HTTP PUT.

export const contentTypeOf = (file: Blob, fallback = "application/octet-stream") => file.type || fallback;

export class UploadError extends Error {}

/** Answers the stored object's ETag (quotes removed), or null when the store sends none. */
export async function putToUploadSlot(
  uploadUrl: string,
  file: Blob,
  contentType = contentTypeOf(file),
): Promise<string | null> {
  let response: Response;
  try {
    response = await fetch(uploadUrl, { method: "PUT", headers: { "Content-Type": contentType }, body: file });
  } catch {
    throw new UploadError("Network error during upload");
  }
  if (!response.ok) {
    const text = await response.text().catch(() => "");
    throw new UploadError(`Upload failed (${response.status}): ${text}`);
  }
  return response.headers.get("etag")?.replaceAll('"', "") ?? null;
}
