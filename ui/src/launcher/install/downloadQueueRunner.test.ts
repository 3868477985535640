// @vitest-environment node
import { beforeEach, describe, expect, it, vi } from "vitest";
import { scriptedDownloadHost } from "../testing/scriptedDownloadHost";
import type { DownloadRequest } from "./downloadRequest";
import { nextQueueState, type QueueItem, type QueueState } from "./downloadQueue";
import { createQueueRunner } from "./downloadQueueRunner";
import { IDLE_DOWNLOAD, type DownloadState } from "./downloadState";
import { createInstaller, type Installer } from "./installer";
import { handQueueTo } from "./queueOwner";

const request = (slug: string): DownloadRequest => ({
  url: `http://127.0.0.1:3211/storage/o/${slug}.zip`,
  version: "1.0.0",
  sha256: "ab".repeat(32),
  launchPath: "game",
  folderName: slug,
});

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

/** A queue over real installers talking to a scripted host, as the page wires them. */
function setUp(initial: QueueState, { signedIn = true } = {}) {
  const scripted = scriptedDownloadHost();
  const session = { signedIn };
  const installers = new Map<string, Installer>();
  const states = new Map<string, DownloadState>();
  let saved: QueueItem[] = initial.items;
  const runner = createQueueRunner(initial, {
    installerFor: (gameId) => {
      let installer = installers.get(gameId);
      if (!installer) {
        installer = createInstaller(gameId, {
          host: scripted.host,
          isSignedIn: () => session.signedIn,
          recordInstalled: async () => {},
          onChange: (state) => {
            const previous = states.get(gameId) ?? IDLE_DOWNLOAD;
            states.set(gameId, state);
            runner.installerChanged(gameId, previous, state);
          },
        });
        installers.set(gameId, installer);
      }
      return installer;
    },
    canStart: () => session.signedIn,
    onChange: (state) => {
      saved = state.items;
    },
  });
  const written = () => runner.state.items.map((item) => `${item.gameId}:${item.status}`).join(" ");
  return { ...scripted, runner, session, written, saved: () => saved, installerState: (gameId: string) => states.get(gameId) };
}

beforeEach(() => vi.restoreAllMocks());

describe("download queue runner", () => {
  it("runs one download at a time and starts the next when one is installed", async () => {
    const { runner, startedGames, send, jobs, written } = setUp({ items: [], limit: 1 });
    for (const game of ["a", "b", "c"]) runner.dispatch({ type: "enqueue", gameId: game, request: request(game) });
    expect(startedGames()).toEqual(["a"]);
    expect(written()).toBe("a:active b:queued c:queued");

    send("done", { installPath: "/g/a", launchPath: "/g/a/game" });
    jobs[0].settle({ resolve: "/g/a/game" });
    await settle();
    expect(startedGames()).toEqual(["a", "b"]);
    expect(jobs[1].args).toMatchObject({ gameId: "b", ...request("b") });
    expect(written()).toBe("b:active c:queued");
  });

  it("a failed download leaves the queue and the next one starts", async () => {
    const { runner, startedGames, jobs, written, installerState } = setUp({ items: [], limit: 1 });
    runner.dispatch({ type: "enqueue", gameId: "a", request: request("a") });
    runner.dispatch({ type: "enqueue", gameId: "b", request: request("b") });
    jobs[0].settle({ reject: "Not enough free disk space: the game needs 2.1 GB, 1.3 GB is free" });
    await settle();
    expect(startedGames()).toEqual(["a", "b"]);
    expect(written()).toBe("b:active");
    // The host's refusal is the failed install's error text.
    expect(installerState("a")).toMatchObject({ phase: "error", error: "Not enough free disk space: the game needs 2.1 GB, 1.3 GB is free" });
  });

  it("start now pauses the running transfer, which resumes once a place frees", async () => {
    const { runner, startedGames, send, jobs, controls, written, lastJobOf } = setUp({ items: [], limit: 1 });
    runner.dispatch({ type: "enqueue", gameId: "a", request: request("a") });
    send("downloading", { downloaded: 10, total: 100 });
    runner.dispatch({ type: "enqueue", gameId: "b", request: request("b") });
    runner.dispatch({ type: "startNow", gameId: "b" });
    expect(controls).toEqual([{ gameId: "a", action: "pause" }]);
    expect(startedGames()).toEqual(["a", "b"]);
    send("paused", { downloaded: 12, total: 100 }, lastJobOf("a"));
    jobs[lastJobOf("a")].settle({ reject: "paused" });
    await settle();
    // The queue's own pause is not the user's: the download keeps its place in line.
    expect(written()).toBe("b:active a:queued");

    send("done", {}, lastJobOf("b"));
    jobs[lastJobOf("b")].settle({ resolve: "/g/b/game" });
    await settle();
    expect(startedGames()).toEqual(["a", "b", "a"]);
    expect(written()).toBe("a:active");
  });

  it("removing the running download cancels it on the host", async () => {
    const { runner, controls, send, jobs, written, startedGames } = setUp({ items: [], limit: 1 });
    runner.dispatch({ type: "enqueue", gameId: "a", request: request("a") });
    runner.dispatch({ type: "enqueue", gameId: "b", request: request("b") });
    runner.dispatch({ type: "remove", gameId: "b" });
    expect(controls).toEqual([]);
    runner.dispatch({ type: "remove", gameId: "a" });
    expect(controls).toEqual([{ gameId: "a", action: "cancel" }]);
    send("cancelled");
    jobs[0].settle({ reject: "cancelled" });
    await settle();
    expect(written()).toBe("");
    expect(startedGames()).toEqual(["a"]);
  });

  it("waits for a signed-in user before starting", () => {
    const { runner, startedGames, session } = setUp({ items: [], limit: 1 }, { signedIn: false });
    runner.dispatch({ type: "enqueue", gameId: "a", request: request("a") });
    expect(startedGames()).toEqual([]);
    session.signedIn = true;
    runner.reconcile();
    expect(startedGames()).toEqual(["a"]);
  });

  it("after a restart the cut-off download goes on, a paused one waits for Resume", async () => {
    const first = setUp({ items: [], limit: 1 });
    for (const game of ["a", "b", "c"]) first.runner.dispatch({ type: "enqueue", gameId: game, request: request(game) });
    first.send("downloading", { downloaded: 300, total: 1000 });
    first.send("paused", { downloaded: 400, total: 1000 });
    first.jobs[0].settle({ reject: "paused" });
    await settle();
    expect(first.written()).toBe("a:paused b:active c:queued");

    // What the page stored, read back by the next run of the program.
    const stored = JSON.parse(JSON.stringify(first.saved())) as QueueItem[];
    const second = setUp(nextQueueState({ items: stored, limit: 1 }, { type: "restored" }));
    second.runner.reconcile();
    expect(second.startedGames()).toEqual(["b"]);
    expect(second.written()).toBe("b:active a:paused c:queued");
    expect(second.runner.state.items.find((item) => item.gameId === "a")).toMatchObject({ downloaded: 400, total: 1000 });

    second.runner.dispatch({ type: "resume", gameId: "a" });
    expect(second.written()).toBe("b:active a:queued c:queued");
    second.send("done", {}, second.lastJobOf("b"));
    second.jobs[second.lastJobOf("b")].settle({ resolve: "/g/b/game" });
    await settle();
    expect(second.startedGames()).toEqual(["b", "a"]);
    expect(second.jobs[1].args).toMatchObject(request("a"));
  });

  it("hands the queue to its owner and empties it for another player", async () => {
    const { runner, startedGames, controls, session, written } = setUp({ items: [], limit: 1 }, { signedIn: false });
    runner.dispatch({ type: "enqueue", gameId: "a", request: request("a") });
    runner.dispatch({ type: "enqueue", gameId: "b", request: request("b") });
    session.signedIn = true;
    expect(handQueueTo(runner, "player-1", "player-1")).toBe("player-1");
    expect(startedGames()).toEqual(["a"]);
    expect(written()).toBe("a:active b:queued");

    expect(handQueueTo(runner, "player-1", "player-2")).toBe("player-2");
    expect(controls).toEqual([{ gameId: "a", action: "cancel" }]);
    expect(written()).toBe("");
    expect(startedGames()).toEqual(["a"]);
  });
});
