import { create } from "zustand";

export type RunPhase = "launching" | "running";

interface RunningGamesState {
  /** Game id → phase; absent means not running. */
  running: Record<string, RunPhase>;
  setPhase: (gameId: string, phase: RunPhase) => void;
  clear: (gameId: string) => void;
}

/** Which games this page started and that are still running; shared by every action button. */
export const runningGamesStore = create<RunningGamesState>()((set) => ({
  running: {},
  setPhase: (gameId, phase) => set(({ running }) => ({ running: { ...running, [gameId]: phase } })),
  clear: (gameId) =>
    set(({ running }) => {
      if (!(gameId in running)) return {};
      const { [gameId]: _ended, ...rest } = running;
      return { running: rest };
    }),
}));
