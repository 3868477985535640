// Game files in the content store: an upload through a slot the backend hands out, and the best-effort
// deletion of a file that a mutation replaced.
import type { UploadSlot } from "../../core/backend/api";
import { contentTypeOf, putToUploadSlot, type UploadOptions } from "../../core/backend/uploadToSlot";

/** Asks for a slot for the file and sends it; answers the stored object's key. */
export async function uploadGameFile(
  requestSlot: (file: { fileName: string; contentType: string }) => Promise<UploadSlot>,
  file: File,
  options: UploadOptions & { fallbackType?: string } = {},
): Promise<string> {
  const contentType = contentTypeOf(file, options.fallbackType);
  const slot = await requestSlot({ fileName: file.name, contentType });
  const storageKey = slot.storageKey ?? slot.key;
  if (!storageKey) throw new Error("The upload slot named no storage key");
  await putToUploadSlot(slot.uploadUrl, file, contentType, options);
  return storageKey;
}

type DeleteObject = (args: { gameId: string; storageKey: string }) => Promise<unknown>;

/** Deletes the file a mutation answered as replaced, unless it is the one just stored; failures are ignored. */
export function deleteReplacedFile(
  deleteObject: DeleteObject,
  gameId: string,
  answer: { previousKey?: string | null } | null | undefined,
  keptKey?: string,
): void {
  const previousKey = answer?.previousKey;
  if (!previousKey || previousKey === keptKey) return;
  deleteObject({ gameId, storageKey: previousKey }).catch(() => undefined);
}
