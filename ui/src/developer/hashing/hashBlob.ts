// Hashes a file slice by slice, so only one slice is in memory at a time whatever the file's size.
import { Sha256 } from "./sha256";

export const HASH_SLICE_BYTES = 8 * 1024 * 1024;

export async function hashBlob(
  blob: Blob,
  onProgress: (hashedBytes: number) => void,
  sliceBytes: number = HASH_SLICE_BYTES,
): Promise<string> {
  const hash = new Sha256();
  for (let offset = 0; offset < blob.size; offset += sliceBytes) {
    const slice = blob.slice(offset, Math.min(blob.size, offset + sliceBytes));
    hash.update(new Uint8Array(await slice.arrayBuffer()));
    onProgress(Math.min(blob.size, offset + sliceBytes));
  }
  return hash.hex();
}
