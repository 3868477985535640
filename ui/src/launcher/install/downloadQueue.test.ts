// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { DownloadRequest } from "./downloadRequest";
import { clampParallelDownloads, EMPTY_QUEUE, nextQueueState, queuePlace, type QueueEvent, type QueueState, type QueueStatus } from "./downloadQueue";

const request = (slug: string): DownloadRequest => ({
  url: `http://127.0.0.1:3211/storage/o/${slug}.zip`,
  version: "1.0.0",
  sha256: "ab".repeat(32),
  launchPath: "game",
  folderName: slug,
});

/** A queue written as "game:status" in order, e.g. "a:active b:queued". */
function queue(text: string, limit = 1): QueueState {
  const items = text
    .split(" ")
    .filter(Boolean)
    .map((entry) => {
      const [gameId, status] = entry.split(":");
      return { gameId, request: request(gameId), status: status as QueueStatus, downloaded: 0, total: 0 };
    });
  return { items, limit };
}

const written = (state: QueueState) => state.items.map((item) => `${item.gameId}:${item.status}`).join(" ");
const enqueue = (gameId: string): QueueEvent => ({ type: "enqueue", gameId, request: request(gameId) });

describe("download queue", () => {
  it.each<[string, QueueState, QueueEvent, string]>([
    ["the first download starts at once", EMPTY_QUEUE, enqueue("a"), "a:active"],
    ["beyond the limit a download waits", queue("a:active"), enqueue("b"), "a:active b:queued"],
    ["with a limit of two the second starts too", queue("a:active", 2), enqueue("b"), "a:active b:active"],
    ["a game already waiting is not queued twice", queue("a:active b:queued"), enqueue("b"), "a:active b:queued"],
    ["a paused game queued again keeps its place", queue("a:active b:paused c:queued"), enqueue("b"), "a:active b:queued c:queued"],
    ["move up swaps with the waiting one before", queue("a:active b:queued c:queued"), { type: "moveUp", gameId: "c" }, "a:active c:queued b:queued"],
    ["move up skips running and paused ones", queue("a:active p:paused b:queued c:queued"), { type: "moveUp", gameId: "b" }, "a:active p:paused b:queued c:queued"],
    [
      "start now takes the place of the running one, which waits first in line",
      queue("a:active b:queued c:queued"),
      { type: "startNow", gameId: "c" },
      "c:active a:queued b:queued",
    ],
    ["start now with a free place displaces nobody", queue("a:active b:paused", 2), { type: "startNow", gameId: "b" }, "b:active a:active"],
    ["removing a waiting one keeps the rest", queue("a:active b:queued c:queued"), { type: "remove", gameId: "b" }, "a:active c:queued"],
    ["removing the running one starts the next", queue("a:active b:queued"), { type: "remove", gameId: "a" }, "b:active"],
    ["a finished download starts the next", queue("a:active b:queued c:queued"), { type: "ended", gameId: "a" }, "b:active c:queued"],
    [
      "a paused download frees its place",
      queue("a:active b:queued"),
      { type: "paused", gameId: "a", downloaded: 5, total: 10 },
      "a:paused b:active",
    ],
    [
      "a pause of a download moved back by start now keeps it waiting",
      queue("c:active a:queued"),
      { type: "paused", gameId: "a", downloaded: 5, total: 10 },
      "c:active a:queued",
    ],
    ["resume puts a paused download back in line", queue("b:active a:paused"), { type: "resume", gameId: "a" }, "b:active a:queued"],
    ["raising the limit starts waiting ones", queue("a:active b:queued c:queued d:queued"), { type: "setLimit", limit: 3 }, "a:active b:active c:active d:queued"],
    ["lowering the limit lets running ones finish", queue("a:active b:active c:queued", 2), { type: "setLimit", limit: 1 }, "a:active b:active c:queued"],
    [
      "after a restart cut-off downloads go first, paused ones stay paused",
      queue("q:queued p:paused a:active"),
      { type: "restored" },
      "a:active q:queued p:paused",
    ],
  ])("%s", (_name, state, event, expected) => {
    expect(written(nextQueueState(state, event))).toBe(expected);
  });

  it("a lower limit applies once running downloads end", () => {
    let state = nextQueueState(queue("a:active b:active c:queued d:queued", 2), { type: "setLimit", limit: 1 });
    state = nextQueueState(state, { type: "ended", gameId: "a" });
    expect(written(state)).toBe("b:active c:queued d:queued");
    state = nextQueueState(state, { type: "ended", gameId: "b" });
    expect(written(state)).toBe("c:active d:queued");
  });

  it("keeps the progress of a pause for the paused download", () => {
    const state = nextQueueState(queue("a:active"), { type: "paused", gameId: "a", downloaded: 400, total: 1000 });
    expect(state.items[0]).toMatchObject({ status: "paused", downloaded: 400, total: 1000 });
  });

  it("numbers waiting downloads from 1", () => {
    const { items } = queue("a:active b:queued p:paused c:queued");
    expect(["a", "b", "p", "c", "x"].map((gameId) => queuePlace(items, gameId))).toEqual([null, 1, null, 2, null]);
  });

  it.each([
    [0, 1],
    [2, 2],
    [2.7, 2],
    [9, 3],
    [Number.NaN, 1],
  ])("a parallel-downloads setting of %s runs %s at once", (setting, limit) => {
    expect(clampParallelDownloads(setting)).toBe(limit);
  });
});
