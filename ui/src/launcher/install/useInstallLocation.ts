import { useEffect, useState } from "react";
import { appDataDirectory } from "../../core/host/dialogs";
import { invokeCommand } from "../../core/host/nativeHost";
import { installStore } from "../../core/stores/installStore";

export interface InstallLocation {
  /** null while the application-data directory is being looked up; "" when there is none. */
  location: string | null;
  /** Free bytes on the location's drive; null while unknown. */
  freeSpace: number | null;
  setLocation: (path: string) => void;
}

/** The install dialog's folder (the stored default, else the application-data directory) and its free space. */
export function useInstallLocation(): InstallLocation {
  const [location, setLocation] = useState<string | null>(() => installStore.getState().defaultInstallRoot);
  const [freeSpace, setFreeSpace] = useState<{ path: string; bytes: number } | null>(null);

  useEffect(() => {
    if (location !== null) return;
    let current = true;
    appDataDirectory().then(
      (path) => current && setLocation((now) => now ?? path),
      (error: unknown) => {
        console.error("Failed to resolve the application data directory:", error);
        if (current) setLocation((now) => now ?? "");
      },
    );
    return () => {
      current = false;
    };
  }, [location]);

  useEffect(() => {
    if (!location) return;
    // A later location discards this answer.
    let current = true;
    invokeCommand<unknown>("available_disk_space", { path: location }).then(
      (bytes) => {
        if (current && typeof bytes === "number" && Number.isFinite(bytes)) setFreeSpace({ path: location, bytes });
      },
      (error: unknown) => console.error("Failed to read free disk space:", error),
    );
    return () => {
      current = false;
    };
  }, [location]);

  return {
    location,
    freeSpace: freeSpace !== null && freeSpace.path === location ? freeSpace.bytes : null,
    setLocation,
  };
}
