// The page's one maintenance helper: every button and menu of a game shows the same verify or
// uninstall, and it keeps going when its screen is left.
import { create } from "zustand";
import { api } from "../../core/backend/api";
import { convex } from "../../core/backend/convexClient";
import { askConfirm } from "../../core/host/dialogs";
import { createHostChannel, invokeCommand } from "../../core/host/nativeHost";
import { downloadQueueStore } from "../install/downloadQueueStore";
import { downloadQueue, downloadsStore } from "../install/downloads";
import { isDownloadActive } from "../install/downloadState";
import { runningGamesStore } from "../play/runningGamesStore";
import { createGameMaintenance } from "./gameMaintenance";
import type { MaintenanceState } from "./maintenanceState";

export const maintenanceStore = create<{ byGame: Record<string, MaintenanceState> }>()(() => ({ byGame: {} }));

export const gameMaintenance = createGameMaintenance({
  invoke: invokeCommand,
  createChannel: createHostChannel,
  confirm: askConfirm,
  recordUninstalled: (gameId) => convex.mutation(api.libraryEntries.recordUninstalled, { gameId }),
  isRunning: (gameId) => gameId in runningGamesStore.getState().running,
  isDownloading: (gameId) => {
    const download = downloadsStore.getState().byGame[gameId];
    const queued = downloadQueueStore.getState().items.find((item) => item.gameId === gameId);
    return (download !== undefined && isDownloadActive(download) && download.phase !== "paused") || queued?.status === "active" || queued?.status === "queued";
  },
  forgetDownload: (gameId) => downloadQueue().dispatch({ type: "remove", gameId }),
  onChange: (gameId, state) => maintenanceStore.setState(({ byGame }) => ({ byGame: { ...byGame, [gameId]: state } })),
});
