import { useCallback } from "react";
import { launchGame } from "./launchGame";
import { runningGamesStore, type RunPhase } from "./runningGamesStore";

/** The game's running phase (null when not running) and the launch of its installed executable. */
export function usePlay(gameId: string): { phase: RunPhase | null; launch: (path: string) => Promise<void> } {
  const phase = runningGamesStore((state) => state.running[gameId] ?? null);
  const launch = useCallback((path: string) => launchGame(gameId, path), [gameId]);
  return { phase, launch };
}
