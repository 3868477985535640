// The download queue for the whole page, kept in local storage so that waiting and paused downloads
// come back after the program restarts.
import { createPersistedStore } from "../../core/stores/persistedStore";
import type { QueueItem } from "./downloadQueue";

interface StoredQueue {
  items: QueueItem[];
  /** The user whose downloads these are; null before anyone queued one. */
  ownerId: string | null;
}

export const downloadQueueStore = createPersistedStore<StoredQueue, StoredQueue>(
  "oru-download-queue",
  () => ({ items: [], ownerId: null }),
  ({ items, ownerId }) => ({ items, ownerId }),
);
