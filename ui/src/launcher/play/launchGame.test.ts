import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { launchGame, LAUNCH_SETTLE_MS } from "./launchGame";
import { handleSessionEnded } from "./playSessionRecorder";
import { runningGamesStore } from "./runningGamesStore";

const phaseOf = (gameId: string) => runningGamesStore.getState().running[gameId] ?? null;

beforeEach(() => {
  vi.useFakeTimers();
  runningGamesStore.setState({ running: {} });
});
afterEach(() => vi.useRealTimers());

describe("launchGame", () => {
  it("starts the game with its path and id, then shows it running after the settle time", async () => {
    const invoke = vi.fn(async () => null);
    await launchGame("g1", "/games/starfall/starfall", invoke);
    expect(invoke).toHaveBeenCalledWith("launch_game", { path: "/games/starfall/starfall", gameId: "g1" });
    expect(phaseOf("g1")).toBe("launching");
    vi.advanceTimersByTime(LAUNCH_SETTLE_MS - 1);
    expect(phaseOf("g1")).toBe("launching");
    vi.advanceTimersByTime(1);
    expect(phaseOf("g1")).toBe("running");
  });

  it("starts a game once when Play is pressed twice quickly", async () => {
    let started!: () => void;
    const invoke = vi.fn(() => new Promise<null>((resolve) => (started = () => resolve(null))));
    const first = launchGame("g1", "/p", invoke);
    const second = launchGame("g1", "/p", invoke);
    started();
    await Promise.all([first, second]);
    expect(invoke).toHaveBeenCalledTimes(1);
  });

  it("returns to Play when the launch fails", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    await launchGame("g1", "/missing", async () => Promise.reject("Path does not exist: /missing"));
    expect(phaseOf("g1")).toBeNull();
    expect(console.error).toHaveBeenCalledWith("Failed to launch game:", "Path does not exist: /missing");
  });

  it("a game that exits after 3 seconds goes from launching back to Play without running", async () => {
    await launchGame("g1", "/p", async () => null);
    vi.advanceTimersByTime(3000);
    await handleSessionEnded({ gameId: "g1", startedAt: Date.now() - 3000, seconds: 3 }, async () => null);
    expect(phaseOf("g1")).toBeNull();
    vi.advanceTimersByTime(LAUNCH_SETTLE_MS);
    expect(phaseOf("g1")).toBeNull();
  });

  it("keeps several games apart", async () => {
    await launchGame("g1", "/a", async () => null);
    await launchGame("g2", "/b", async () => null);
    await handleSessionEnded({ gameId: "g1", startedAt: 1, seconds: 0 }, async () => null);
    expect(runningGamesStore.getState().running).toEqual({ g2: "launching" });
  });
});
