// One action button's download: how progress messages, the install record and command rejections move it.

export type DownloadPhase = "idle" | "downloading" | "paused" | "verifying" | "extracting" | "error";

/** A message on the progress channel of `download_game`. */
export interface DownloadProgress {
  gameId: string;
  status: "downloading" | "paused" | "verifying" | "extracting" | "cancelled" | "error" | "done";
  downloaded: number;
  total: number;
  installPath?: string | null;
  launchPath?: string | null;
  message?: string | null;
  /** Set while the host waits to try a failed transfer again. */
  retryInSeconds?: number | null;
}

export interface DownloadState {
  phase: DownloadPhase;
  downloaded: number;
  total: number;
  error: string | null;
  /** When the host tries a failed transfer again (milliseconds since the epoch); absent otherwise. */
  retryAt?: number;
}

export const IDLE_DOWNLOAD: DownloadState = { phase: "idle", downloaded: 0, total: 0, error: null };

export type DownloadEvent =
  | { type: "started" }
  | { type: "progress"; message: DownloadProgress; receivedAt: number }
  /** The install record after "done" has settled, either way. */
  | { type: "recorded" }
  | { type: "rejected"; error: string };

/** Rejections that mark a job stopped on purpose through `control_download`. */
const STOPPED_ON_PURPOSE = new Set(["paused", "cancelled"]);

export function nextDownloadState(state: DownloadState, event: DownloadEvent): DownloadState {
  switch (event.type) {
    case "started":
      return { ...state, phase: "downloading", error: null, retryAt: undefined };
    case "recorded":
      return { ...state, phase: "idle" };
    case "rejected":
      return STOPPED_ON_PURPOSE.has(event.error) ? state : { ...state, phase: "error", error: event.error, retryAt: undefined };
    case "progress": {
      const { retryInSeconds } = event.message;
      const retryAt = typeof retryInSeconds === "number" && retryInSeconds > 0 ? event.receivedAt + retryInSeconds * 1000 : undefined;
      return { ...afterProgress(state, event.message), retryAt };
    }
  }
}

function afterProgress(state: DownloadState, message: DownloadProgress): DownloadState {
  switch (message.status) {
    case "downloading":
      return { ...state, phase: "downloading", downloaded: message.downloaded, total: message.total };
    case "paused":
      return { ...state, phase: "paused", downloaded: message.downloaded };
    case "verifying":
      return { ...state, phase: "verifying" };
    case "extracting":
      return { ...state, phase: "extracting" };
    case "cancelled":
      return { ...state, phase: "idle", downloaded: 0, total: 0 };
    case "error":
      return { ...state, phase: "error", error: message.message || "Download failed" };
    case "done":
      // The phase returns to idle once the install record has settled.
      return state;
  }
}

export function isDownloadActive(state: Pick<DownloadState, "phase">): boolean {
  return state.phase === "downloading" || state.phase === "paused" || state.phase === "verifying" || state.phase === "extracting";
}

/** Downloaded share of the total, 0 while the total is unknown. */
export function downloadProgress(state: Pick<DownloadState, "downloaded" | "total">): number {
  return state.total > 0 ? state.downloaded / state.total : 0;
}
