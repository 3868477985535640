import { createPersistedStore } from "../../core/stores/persistedStore";
import { clampParallelDownloads, MIN_PARALLEL_DOWNLOADS } from "../install/downloadQueue";

interface LauncherSettings {
  /** The download limit in megabytes (10^6 bytes) per second; null for no limit. */
  downloadLimitMBps: number | null;
  /** How many downloads run at once; the others wait in the queue. */
  parallelDownloads: number;
  setDownloadLimit: (megabytesPerSecond: number | null) => void;
  setParallelDownloads: (count: number) => void;
}

export const launcherSettingsStore = createPersistedStore<
  LauncherSettings,
  Pick<LauncherSettings, "downloadLimitMBps" | "parallelDownloads">
>(
  "oru-launcher-settings",
  (set) => ({
    downloadLimitMBps: null,
    parallelDownloads: MIN_PARALLEL_DOWNLOADS,
    setDownloadLimit: (downloadLimitMBps) => set({ downloadLimitMBps }),
    setParallelDownloads: (count) => set({ parallelDownloads: clampParallelDownloads(count) }),
  }),
  ({ downloadLimitMBps, parallelDownloads }) => ({ downloadLimitMBps, parallelDownloads }),
);
