// Keeps the host's downloads in step with the queue: starts what should run, pauses what "Start now"
// moved back, cancels what was removed, and moves the queue on as jobs pause or end.
import { nextQueueState, type QueueEvent, type QueueState } from "./downloadQueue";
import type { DownloadState } from "./downloadState";
import type { Installer } from "./installer";

export interface QueueRunnerDeps {
  installerFor(gameId: string): Installer;
  /** Downloads start only for a signed-in user; the runner is told again once one signs in. */
  canStart(): boolean;
  onChange(state: QueueState): void;
}

export interface QueueRunner {
  dispatch(event: QueueEvent): void;
  /** Called with every change of a game's download. */
  installerChanged(gameId: string, previous: DownloadState, next: DownloadState): void;
  /** Starts what should run and does not (after sign-in, for example). */
  reconcile(): void;
  readonly state: QueueState;
}

const RUNNING = new Set(["downloading", "verifying", "extracting"]);

export function createQueueRunner(initial: QueueState, deps: QueueRunnerDeps): QueueRunner {
  let state = initial;
  // Jobs paused by the queue itself, whose "paused" is not the user's.
  const pausing = new Set<string>();

  const reconcile = () => {
    if (!deps.canStart()) return;
    for (const item of state.items) {
      if (item.status !== "active" || pausing.has(item.gameId)) continue;
      const installer = deps.installerFor(item.gameId);
      if (!RUNNING.has(installer.state.phase)) installer.start(item.request);
    }
  };

  const dispatch = (event: QueueEvent) => {
    const previous = state;
    state = nextQueueState(previous, event);
    if (state === previous) return;
    deps.onChange(state);
    for (const before of previous.items) {
      const after = state.items.find((item) => item.gameId === before.gameId);
      const installer = deps.installerFor(before.gameId);
      if (!after && event.type === "remove" && installer.state.phase !== "idle" && installer.state.phase !== "error") {
        installer.cancel();
      } else if (before.status === "active" && after?.status === "queued" && installer.state.phase === "downloading") {
        // Checking and unpacking finish on their own; only a transfer is paused to make room.
        pausing.add(before.gameId);
        installer.pause();
      }
    }
    reconcile();
  };

  const installerChanged = (gameId: string, previous: DownloadState, next: DownloadState) => {
    if (next.phase === previous.phase) return;
    if (next.phase === "paused") {
      if (pausing.delete(gameId)) reconcile();
      else dispatch({ type: "paused", gameId, downloaded: next.downloaded, total: next.total });
    } else if (next.phase === "idle" || next.phase === "error") {
      pausing.delete(gameId);
      dispatch({ type: "ended", gameId });
    }
  };

  return {
    dispatch,
    installerChanged,
    reconcile,
    get state() {
      return state;
    },
  };
}
