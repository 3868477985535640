import { useMutation } from "convex/react";
import { useMemo, useRef, useState } from "react";
import { api } from "../../core/backend/api";
import { createHostChannel, invokeCommand } from "../../core/host/nativeHost";
import { sessionStore } from "../../core/session/sessionStore";
import { downloadProgress, IDLE_DOWNLOAD, isDownloadActive, type DownloadState } from "./downloadState";
import { createInstaller, type InstallRecordArgs } from "./installer";

const host = { invoke: invokeCommand, createChannel: createHostChannel };

/** The download state of one action button for one game; not shared with other buttons. */
export function useInstaller(gameId: string) {
  const recordInstalled = useMutation(api.libraryEntries.recordInstalled);
  // The installer lives as long as the game stays the same, whatever the mutation's identity.
  const latestRecord = useRef(recordInstalled);
  latestRecord.current = recordInstalled;
  const [shown, setShown] = useState<{ gameId: string; state: DownloadState }>({ gameId, state: IDLE_DOWNLOAD });
  const installer = useMemo(
    () =>
      createInstaller(gameId, {
        host,
        isSignedIn: () => sessionStore.getState().user !== null,
        recordInstalled: (args: InstallRecordArgs) => latestRecord.current(args),
        onChange: (state) => setShown({ gameId, state }),
      }),
    [gameId],
  );
  const state = shown.gameId === gameId ? shown.state : IDLE_DOWNLOAD;
  return {
    ...state,
    isActive: isDownloadActive(state),
    progress: downloadProgress(state),
    start: installer.start,
    pause: installer.pause,
    resume: installer.resume,
    cancel: installer.cancel,
  };
}

export type InstallerHandle = ReturnType<typeof useInstaller>;
