import { describe, expect, it, vi } from "vitest";
import type { HostChannel } from "../../core/host/nativeHost";
import type { DownloadProgress } from "../install/downloadState";
import { deferred } from "../testing/fakeHost";
import { createGameMaintenance, DOWNLOADING_REFUSAL, RUNNING_REFUSAL, type UninstallTarget } from "./gameMaintenance";
import type { MaintenanceState } from "./maintenanceState";

const GB = 1024 ** 3;
const TARGET: UninstallTarget = {
  gameId: "g1",
  title: "Starfall Drift",
  installPath: "/home/player/Games/games/starfall-drift",
};
const MEASURED = { installed_game_size: () => 1.5 * GB };

function setUp({
  running = false,
  downloading = false,
  confirmed = true,
  host = {} as Record<string, (args: Record<string, unknown>) => unknown>,
  recordFails = false,
} = {}) {
  const calls: { command: string; args: Record<string, unknown> }[] = [];
  const states: MaintenanceState[] = [];
  const recorded: string[] = [];
  const forgotten: string[] = [];
  const confirm = vi.fn(async () => confirmed);
  const maintenance = createGameMaintenance({
    invoke: async (command, args) => {
      calls.push({ command, args });
      return await host[command](args);
    },
    createChannel: <T,>(onMessage: (message: T) => void): HostChannel<T> => ({ id: 1, onmessage: onMessage }),
    confirm,
    recordUninstalled: async (gameId) => {
      recorded.push(gameId);
      if (recordFails) throw new Error("offline");
    },
    isRunning: () => running,
    isDownloading: () => downloading,
    forgetDownload: (gameId) => forgotten.push(gameId),
    onChange: (_gameId, state) => states.push(state),
  });
  const last = () => states[states.length - 1];
  return { maintenance, calls, states, recorded, forgotten, confirm, last };
}

describe("uninstall", () => {
  it.each([
    ["running", { running: true }, RUNNING_REFUSAL],
    ["downloading", { downloading: true }, DOWNLOADING_REFUSAL],
  ])("is refused while the game is %s, before asking anything", async (_name, situation, refusal) => {
    const { maintenance, calls, confirm, last } = setUp(situation);
    await maintenance.uninstall(TARGET);
    expect(confirm).not.toHaveBeenCalled();
    expect(calls).toEqual([]);
    expect(last()).toMatchObject({ task: null, error: refusal });
  });

  it("asks with the folder and its measured size, and does nothing when declined", async () => {
    const { maintenance, calls, confirm, states } = setUp({ confirmed: false, host: MEASURED });
    await maintenance.uninstall(TARGET);
    expect(confirm).toHaveBeenCalledWith(
      "Uninstall Starfall Drift? This deletes the folder /home/player/Games/games/starfall-drift (1.5 GB).",
      { title: "Uninstall", kind: "warning", okLabel: "Uninstall", cancelLabel: "Cancel" },
    );
    expect(calls).toEqual([{ command: "installed_game_size", args: { gameId: "g1" } }]);
    expect(states).toEqual([]);
  });

  it("asks nothing when the folder cannot be measured, and shows why", async () => {
    const { maintenance, calls, confirm, last } = setUp({
      host: { installed_game_size: () => Promise.reject("This game was not installed by this program") },
    });
    await maintenance.uninstall(TARGET);
    expect(confirm).not.toHaveBeenCalled();
    expect(calls.map((call) => call.command)).toEqual(["installed_game_size"]);
    expect(last()).toMatchObject({ task: null, error: "This game was not installed by this program" });
  });

  it("removes the folder, drops any queued download and records it with the backend", async () => {
    const { maintenance, calls, recorded, forgotten, states, last } = setUp({ host: { ...MEASURED, uninstall_game: () => 3 * GB } });
    await maintenance.uninstall(TARGET);
    expect(calls).toEqual([
      { command: "installed_game_size", args: { gameId: "g1" } },
      { command: "uninstall_game", args: { gameId: "g1" } },
    ]);
    expect(states[0].task).toBe("uninstalling");
    expect(forgotten).toEqual(["g1"]);
    expect(recorded).toEqual(["g1"]);
    expect(last()).toMatchObject({ task: null, error: null, notice: "Uninstalled. 3.0 GB freed." });
  });

  it("shows the host's refusal and records nothing", async () => {
    const { maintenance, recorded, last } = setUp({
      host: { ...MEASURED, uninstall_game: () => Promise.reject("This game was not installed by this program") },
    });
    await maintenance.uninstall(TARGET);
    expect(recorded).toEqual([]);
    expect(last()).toMatchObject({ task: null, error: "This game was not installed by this program" });
  });

  it("says so when the backend could not be told", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { maintenance, last } = setUp({ host: { ...MEASURED, uninstall_game: () => 10 }, recordFails: true });
    await maintenance.uninstall(TARGET);
    expect(last().error).toBe("The game was removed, but your library could not be updated. Try again later.");
  });
});

describe("verify", () => {
  it("follows the hashing progress and keeps the report", async () => {
    const answer = deferred<unknown>();
    let channel: HostChannel<DownloadProgress> | undefined;
    const { maintenance, last } = setUp({
      host: {
        verify_game: (args) => {
          channel = args.onProgress as HostChannel<DownloadProgress>;
          return answer.promise;
        },
      },
    });
    const done = maintenance.verify("g1");
    await Promise.resolve();
    expect(last()).toMatchObject({ task: "verifying", hashed: 0, total: 0 });
    channel!.onmessage({ gameId: "g1", status: "verifying", downloaded: 250, total: 1000 });
    expect(last()).toMatchObject({ task: "verifying", hashed: 250, total: 1000 });
    answer.resolve({ missing: ["data/level1.pak"], changed: ["game"], checked: 12 });
    await done;
    expect(last()).toMatchObject({ task: null, report: { missing: ["data/level1.pak"], changed: ["game"], checked: 12 } });
  });

  it("is refused while the game downloads and shows host errors", async () => {
    const refused = setUp({ downloading: true });
    await refused.maintenance.verify("g1");
    expect(refused.calls).toEqual([]);
    expect(refused.last().error).toBe(DOWNLOADING_REFUSAL);

    const failing = setUp({ host: { verify_game: () => Promise.reject("This game was not installed by this program") } });
    await failing.maintenance.verify("g1");
    expect(failing.last()).toMatchObject({ task: null, report: null, error: "This game was not installed by this program" });
  });

  it("never runs two tasks of one game at once", async () => {
    const answer = deferred<unknown>();
    const { maintenance, calls, confirm } = setUp({ host: { verify_game: () => answer.promise } });
    const first = maintenance.verify("g1");
    await maintenance.verify("g1");
    await maintenance.uninstall(TARGET);
    expect(calls.map((call) => call.command)).toEqual(["verify_game"]);
    expect(confirm).not.toHaveBeenCalled();
    answer.resolve({ missing: [], changed: [], checked: 1 });
    await first;
  });
});
