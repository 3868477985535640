import { useEffect } from "react";
import { applyDownloadLimit } from "./applyDownloadLimit";
import { launcherSettingsStore } from "./launcherSettingsStore";

/** The host starts without a limit: hands it the stored one once, when the application starts. */
export function useDownloadLimitAtStartup(): void {
  useEffect(() => {
    applyDownloadLimit(launcherSettingsStore.getState().downloadLimitMBps).catch((error: unknown) =>
      console.error("[downloads] Failed to apply the download limit:", error),
    );
  }, []);
}
