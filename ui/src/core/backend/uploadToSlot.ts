// Sends a file to a pre-signed upload slot with one HTTP PUT.

export const contentTypeOf = (file: Blob, fallback = "application/octet-stream") => file.type || fallback;

export class UploadError extends Error {}

export async function putToUploadSlot(uploadUrl: string, file: Blob, contentType = contentTypeOf(file)): Promise<void> {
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
}
