import { downloadsStore, installerFor } from "./downloads";
import { downloadProgress, IDLE_DOWNLOAD, isDownloadActive } from "./downloadState";

/** The download of a game: its state, shared by every button of the game, and its controls. */
export function useInstaller(gameId: string) {
  const state = downloadsStore((store) => store.byGame[gameId] ?? IDLE_DOWNLOAD);
  const installer = installerFor(gameId);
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
