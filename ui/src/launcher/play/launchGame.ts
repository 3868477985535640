import { invokeCommand } from "../../core/host/nativeHost";
import { runningGamesStore } from "./runningGamesStore";

/** How long a started game shows "Launching…" before it counts as running. */
export const LAUNCH_SETTLE_MS = 10_000;

type Invoke = (command: string, args: Record<string, unknown>) => Promise<unknown>;

/** Starts an installed game once: a game already launching or running is left alone. */
export async function launchGame(gameId: string, path: string, invoke: Invoke = invokeCommand): Promise<void> {
  const store = runningGamesStore.getState();
  if (store.running[gameId]) return;
  store.setPhase(gameId, "launching");
  try {
    await invoke("launch_game", { path, gameId });
  } catch (error) {
    console.error("Failed to launch game:", error);
    runningGamesStore.getState().clear(gameId);
    return;
  }
  setTimeout(() => {
    // A session that ended meanwhile has cleared the entry; nothing to promote then.
    if (runningGamesStore.getState().running[gameId] === "launching") {
      runningGamesStore.getState().setPhase(gameId, "running");
    }
  }, LAUNCH_SETTLE_MS);
}
