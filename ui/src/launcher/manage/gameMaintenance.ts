// Verifying and uninstalling an installed game through the host, with the refusals the player sees
// before anything is asked of the host.
import type { HostChannel } from "../../core/host/nativeHost";
import { formatBytes } from "../format/formatters";
import { errorText } from "../install/installer";
import type { DownloadProgress } from "../install/downloadState";
import { IDLE_MAINTENANCE, type MaintenanceState, type VerifyReport } from "./maintenanceState";

export interface MaintenanceDeps {
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
  createChannel<T>(onMessage: (message: T) => void): HostChannel<T>;
  confirm(message: string, options: { title: string; kind: "warning"; okLabel: string; cancelLabel: string }): Promise<boolean>;
  recordUninstalled(gameId: string): Promise<unknown>;
  isRunning(gameId: string): boolean;
  /** Running, or waiting in the download queue. */
  isDownloading(gameId: string): boolean;
  /** After the folder is gone: nothing of the game may stay queued. */
  forgetDownload(gameId: string): void;
  onChange(gameId: string, state: MaintenanceState): void;
}

export interface UninstallTarget {
  gameId: string;
  title: string;
  installPath: string;
}

export const RUNNING_REFUSAL = "The game is running. Close it before uninstalling.";
export const DOWNLOADING_REFUSAL = "The game is downloading. Cancel the download first.";

export function createGameMaintenance(deps: MaintenanceDeps) {
  const states = new Map<string, MaintenanceState>();
  const stateOf = (gameId: string) => states.get(gameId) ?? IDLE_MAINTENANCE;
  const set = (gameId: string, changes: Partial<MaintenanceState>) => {
    const next = { ...stateOf(gameId), ...changes };
    states.set(gameId, next);
    deps.onChange(gameId, next);
  };
  const busy = (gameId: string) => stateOf(gameId).task !== null;

  const uninstall = async ({ gameId, title, installPath }: UninstallTarget) => {
    if (busy(gameId)) return;
    if (deps.isRunning(gameId)) return set(gameId, { ...IDLE_MAINTENANCE, error: RUNNING_REFUSAL });
    if (deps.isDownloading(gameId)) return set(gameId, { ...IDLE_MAINTENANCE, error: DOWNLOADING_REFUSAL });
    // What is on disk now (saves, patches, a partial download), not what the store listed.
    let measured: number;
    try {
      measured = Number(await deps.invoke("installed_game_size", { gameId })) || 0;
    } catch (error) {
      return set(gameId, { ...IDLE_MAINTENANCE, error: errorText(error) || "Uninstall failed" });
    }
    const confirmed = await deps.confirm(`Uninstall ${title}? This deletes the folder ${installPath} (${formatBytes(measured)}).`, {
      title: "Uninstall",
      kind: "warning",
      okLabel: "Uninstall",
      cancelLabel: "Cancel",
    });
    if (!confirmed) return;
    set(gameId, { ...IDLE_MAINTENANCE, task: "uninstalling" });
    let freed: number;
    try {
      freed = Number(await deps.invoke("uninstall_game", { gameId })) || 0;
    } catch (error) {
      return set(gameId, { task: null, error: errorText(error) || "Uninstall failed" });
    }
    deps.forgetDownload(gameId);
    try {
      await deps.recordUninstalled(gameId);
    } catch (error) {
      console.error("Failed to record uninstall:", error);
      return set(gameId, { task: null, error: "The game was removed, but your library could not be updated. Try again later." });
    }
    set(gameId, { task: null, notice: `Uninstalled. ${formatBytes(freed)} freed.` });
  };

  const verify = async (gameId: string) => {
    if (busy(gameId)) return;
    if (deps.isDownloading(gameId)) return set(gameId, { ...IDLE_MAINTENANCE, error: DOWNLOADING_REFUSAL });
    set(gameId, { ...IDLE_MAINTENANCE, task: "verifying" });
    const channel = deps.createChannel<DownloadProgress>((message) => {
      if (message.status === "verifying" && stateOf(gameId).task === "verifying") {
        set(gameId, { hashed: message.downloaded, total: message.total });
      }
    });
    try {
      const report = (await deps.invoke("verify_game", { gameId, onProgress: channel })) as VerifyReport;
      set(gameId, { task: null, report: { missing: report.missing ?? [], changed: report.changed ?? [], checked: report.checked ?? 0 } });
    } catch (error) {
      set(gameId, { task: null, error: errorText(error) || "Verification failed" });
    }
  };

  /** Clears the last report or message (the player dismissed it, or started a repair). */
  const dismiss = (gameId: string) => {
    if (!busy(gameId)) set(gameId, IDLE_MAINTENANCE);
  };

  return { uninstall, verify, dismiss };
}

export type GameMaintenance = ReturnType<typeof createGameMaintenance>;
