import { useEffect } from "react";
import { isNativeHost } from "../../core/host/nativeHost";
import { sessionStore } from "../../core/session/sessionStore";
import { launcherSettingsStore } from "../settings/launcherSettingsStore";
import { downloadQueueStore } from "./downloadQueueStore";
import { downloadQueue } from "./downloads";
import { handQueueTo } from "./queueOwner";

/**
 * Runs the download queue for the application: resumes it once its owner is signed in (another
 * player gets an empty queue) and follows the parallel-downloads setting.
 */
export function useDownloadQueue(): void {
  const user = sessionStore((state) => state.user);
  const parallelDownloads = launcherSettingsStore((state) => state.parallelDownloads);

  useEffect(() => {
    if (isNativeHost()) downloadQueue().dispatch({ type: "setLimit", limit: parallelDownloads });
  }, [parallelDownloads]);

  useEffect(() => {
    if (!isNativeHost() || !user) return;
    const ownerId = handQueueTo(downloadQueue(), downloadQueueStore.getState().ownerId, user.uid);
    downloadQueueStore.setState({ ownerId });
  }, [user]);
}
