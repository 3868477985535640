import { invokeCommand } from "../../core/host/nativeHost";
import type { DownloadRequest } from "./downloadRequest";
import { queuePlace } from "./downloadQueue";
import { downloadQueueStore } from "./downloadQueueStore";
import { downloadQueue, downloadsStore, installerFor } from "./downloads";
import { downloadProgress, IDLE_DOWNLOAD, isDownloadActive, type DownloadState } from "./downloadState";

/**
 * The download of a game: its state, shared by every button of the game, its place in the queue and
 * its controls. Starting and resuming go through the queue, which runs them when a place is free.
 */
export function useInstaller(gameId: string) {
  const running = downloadsStore((store) => store.byGame[gameId] ?? IDLE_DOWNLOAD);
  const item = downloadQueueStore((store) => store.items.find((candidate) => candidate.gameId === gameId));
  const place = downloadQueueStore((store) => queuePlace(store.items, gameId));
  const installer = installerFor(gameId);
  const queue = downloadQueue();
  // A download paused in an earlier run of the program shows the progress it had then.
  const state: DownloadState =
    running.phase === "idle" && item?.status === "paused"
      ? { ...running, phase: "paused", downloaded: item.downloaded, total: item.total }
      : running;
  return {
    ...state,
    isActive: isDownloadActive(state),
    progress: downloadProgress(state),
    /** 1 for the next download to start; null when the game does not wait in the queue. */
    queuedPlace: place,
    start: (request: DownloadRequest) => queue.dispatch({ type: "enqueue", gameId, request }),
    pause: installer.pause,
    resume: () => {
      if (item) queue.dispatch({ type: "resume", gameId });
      else installer.resume();
    },
    cancel: () => {
      if (item) queue.dispatch({ type: "remove", gameId });
      else installer.cancel();
    },
    moveUp: () => queue.dispatch({ type: "moveUp", gameId }),
    startNow: () => queue.dispatch({ type: "startNow", gameId }),
    retryNow: () => {
      invokeCommand("retry_download_now", { gameId }).catch((error: unknown) => console.error("Failed to retry the download:", error));
    },
  };
}

export type InstallerHandle = ReturnType<typeof useInstaller>;
