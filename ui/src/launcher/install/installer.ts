// The download of one game: starts `download_game` with a progress channel, moves the state with each
// message, pauses and cancels through `control_download`, and records the finished install with the
// backend.
import type { HostChannel } from "../../core/host/nativeHost";
import type { DownloadRequest } from "./downloadRequest";
import { IDLE_DOWNLOAD, nextDownloadState, type DownloadEvent, type DownloadProgress, type DownloadState } from "./downloadState";

export interface InstallerHost {
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
  createChannel<T>(onMessage: (message: T) => void): HostChannel<T>;
}

export interface InstallRecordArgs {
  gameId: string;
  version: string;
  installPath: string;
  launchCommand: string;
}

export interface InstallerDeps {
  host: InstallerHost;
  isSignedIn: () => boolean;
  recordInstalled: (args: InstallRecordArgs) => Promise<unknown>;
  onChange: (state: DownloadState) => void;
}

export interface Installer {
  start(request: DownloadRequest): void;
  pause(): void;
  resume(): void;
  cancel(): void;
  readonly state: DownloadState;
}

export function errorText(error: unknown): string {
  if (typeof error === "string") return error;
  if (error instanceof Error) return error.message;
  return String(error);
}

export function createInstaller(gameId: string, deps: InstallerDeps): Installer {
  let state = IDLE_DOWNLOAD;
  let remembered: DownloadRequest | null = null;
  let attempt = 0;

  const apply = (event: DownloadEvent) => {
    state = nextDownloadState(state, event);
    deps.onChange(state);
  };

  const control = (action: "pause" | "cancel") => {
    deps.host.invoke("control_download", { gameId, action }).catch((error: unknown) => {
      console.error(`Failed to ${action} download:`, error);
    });
  };

  const record = async (request: DownloadRequest, message: DownloadProgress, isCurrent: () => boolean) => {
    try {
      await deps.recordInstalled({
        gameId,
        version: request.version,
        installPath: message.installPath ?? "",
        launchCommand: message.launchPath ?? "",
      });
    } catch (error) {
      // The button returns to idle and the action keeps offering "install".
      console.error("Failed to record install:", error);
    }
    if (isCurrent()) apply({ type: "recorded" });
  };

  const start = (request: DownloadRequest) => {
    if (!deps.isSignedIn()) return;
    // The host runs a second download of the same game side by side with the first, over the same
    // partial file: never start one while a job is running.
    if (state.phase === "downloading" || state.phase === "verifying" || state.phase === "extracting") return;
    remembered = request;
    const ticket = ++attempt;
    const isCurrent = () => ticket === attempt;
    apply({ type: "started" });
    const channel = deps.host.createChannel<DownloadProgress>((message) => {
      if (message.status === "done") void record(request, message, isCurrent);
      else if (isCurrent()) apply({ type: "progress", message, receivedAt: Date.now() });
    });
    deps.host.invoke("download_game", { onProgress: channel, gameId, ...request }).catch((error: unknown) => {
      if (isCurrent()) apply({ type: "rejected", error: errorText(error) });
    });
  };

  return {
    start,
    pause: () => control("pause"),
    resume: () => {
      if (remembered) start(remembered);
    },
    cancel: () => {
      // A paused job has already ended on the host, so no "cancelled" message will come.
      if (state.phase === "paused") apply({ type: "progress", message: { gameId, status: "cancelled", downloaded: 0, total: 0 }, receivedAt: Date.now() });
      else control("cancel");
    },
    get state() {
      return state;
    },
  };
}
