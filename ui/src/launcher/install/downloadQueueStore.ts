// The download queue for the whole page, kept in local storage so that waiting and paused downloads
// come back after the program restarts.
import { createPersistedStore } from "../../core/stores/persistedStore";
import type { QueueItem } from "./downloadQueue";

export const downloadQueueStore = createPersistedStore<{ items: QueueItem[] }, { items: QueueItem[] }>(
  "oru-download-queue",
  () => ({ items: [] }),
  ({ items }) => ({ items }),
);
