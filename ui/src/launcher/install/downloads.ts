// One installer per game for the whole page, and the queue that decides which of them run. Every
// action button of a game shows the same download, so a second button can neither miss a running
// download nor start another one over the same partial file; a download keeps going, and is recorded
// when it finishes, after its screen is left.
import { create } from "zustand";
import { api } from "../../core/backend/api";
import { convex } from "../../core/backend/convexClient";
import { createHostChannel, invokeCommand } from "../../core/host/nativeHost";
import { sessionStore } from "../../core/session/sessionStore";
import { launcherSettingsStore } from "../settings/launcherSettingsStore";
import { nextQueueState } from "./downloadQueue";
import { createQueueRunner, type QueueRunner } from "./downloadQueueRunner";
import { downloadQueueStore } from "./downloadQueueStore";
import { storedQueueItems } from "./storedQueueItems";
import { IDLE_DOWNLOAD, type DownloadState } from "./downloadState";
import { createInstaller, type Installer } from "./installer";

export const downloadsStore = create<{ byGame: Record<string, DownloadState> }>()(() => ({ byGame: {} }));

const installers = new Map<string, Installer>();

export function installerFor(gameId: string): Installer {
  let installer = installers.get(gameId);
  if (!installer) {
    installer = createInstaller(gameId, {
      host: { invoke: invokeCommand, createChannel: createHostChannel },
      isSignedIn: () => sessionStore.getState().user !== null,
      recordInstalled: (args) => convex.mutation(api.libraryEntries.recordInstalled, args),
      onChange: (state) => {
        const previous = downloadsStore.getState().byGame[gameId] ?? IDLE_DOWNLOAD;
        downloadsStore.setState(({ byGame }) => ({ byGame: { ...byGame, [gameId]: state } }));
        downloadQueue().installerChanged(gameId, previous, state);
      },
    });
    installers.set(gameId, installer);
  }
  return installer;
}

let runner: QueueRunner | null = null;

/** The page's queue, made on first use from what the last run left in storage. */
export function downloadQueue(): QueueRunner {
  if (!runner) {
    const stored = {
      items: storedQueueItems(downloadQueueStore.getState().items),
      limit: launcherSettingsStore.getState().parallelDownloads,
    };
    runner = createQueueRunner(nextQueueState(stored, { type: "restored" }), {
      installerFor,
      canStart: () => sessionStore.getState().user !== null,
      onChange: ({ items }) => downloadQueueStore.setState({ items }),
    });
    downloadQueueStore.setState({ items: runner.state.items });
  }
  return runner;
}
