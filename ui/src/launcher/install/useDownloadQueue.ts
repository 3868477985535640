import { useEffect } from "react";
import { isNativeHost } from "../../core/host/nativeHost";
import { sessionStore } from "../../core/session/sessionStore";
import { launcherSettingsStore } from "../settings/launcherSettingsStore";
import { downloadQueue } from "./downloads";

/** Runs the download queue for the application: resumes it once a user is signed in, follows the parallel-downloads setting. */
export function useDownloadQueue(): void {
  const user = sessionStore((state) => state.user);
  const parallelDownloads = launcherSettingsStore((state) => state.parallelDownloads);

  useEffect(() => {
    if (isNativeHost()) downloadQueue().dispatch({ type: "setLimit", limit: parallelDownloads });
  }, [parallelDownloads]);

  useEffect(() => {
    if (isNativeHost() && user) downloadQueue().reconcile();
  }, [user]);
}
