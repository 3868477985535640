// Hashes one file off the page's thread and reports how far it got after every slice.
import { hashBlob } from "./hashBlob";

export type HashWorkerMessage = { hashedBytes: number } | { sha256: string } | { error: string };

self.onmessage = async (event: MessageEvent<{ file: Blob }>) => {
  const post = (message: HashWorkerMessage) => self.postMessage(message);
  try {
    const sha256 = await hashBlob(event.data.file, (hashedBytes) => post({ hashedBytes }));
    post({ sha256 });
  } catch (error) {
    post({ error: error instanceof Error ? error.message : "The file could not be read" });
  }
};
