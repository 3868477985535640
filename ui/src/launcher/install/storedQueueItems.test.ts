// @vitest-environment node
import { describe, expect, it, vi } from "vitest";
import type { QueueItem } from "./downloadQueue";
import { storedQueueItems } from "./storedQueueItems";

const GOOD: QueueItem = {
  gameId: "g1",
  status: "paused",
  downloaded: 400,
  total: 1000,
  request: {
    url: "http://127.0.0.1:3211/storage/o/g1.zip",
    version: "1.0.0",
    sha256: "ab".repeat(32),
    launchPath: "game",
    folderName: "starfall-drift",
    installRoot: "/home/player/Games",
    declaredSize: 900,
    installedSize: 2000,
  },
};

describe("storedQueueItems", () => {
  it("keeps well-formed downloads as they were stored", () => {
    const { installRoot: _default, ...toDefaultRoot } = GOOD.request;
    const queued: QueueItem = { ...GOOD, gameId: "g2", status: "queued", request: toDefaultRoot };
    expect(storedQueueItems(JSON.parse(JSON.stringify([GOOD, queued])))).toStrictEqual([GOOD, queued]);
  });

  it.each([
    ["not a list", { gameId: "g1" }],
    ["null", null],
  ])("reads %s as an empty queue", (_name, stored) => {
    expect(storedQueueItems(stored)).toEqual([]);
  });

  it.each<[string, unknown]>([
    ["an unknown status", { ...GOOD, status: "running" }],
    ["no game id", { ...GOOD, gameId: "" }],
    ["no request", { ...GOOD, request: null }],
    ["a request without its address", { ...GOOD, request: { ...GOOD.request, url: 7 } }],
    ["a size that is not a count", { ...GOOD, request: { ...GOOD.request, declaredSize: -1 } }],
    ["an install folder that is not text", { ...GOOD, request: { ...GOOD.request, installRoot: ["/"] } }],
  ])("drops an entry with %s and keeps the rest", (_name, entry) => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(storedQueueItems([GOOD, entry]).map((item) => item.gameId)).toEqual(["g1"]);
    expect(console.warn).toHaveBeenCalledOnce();
  });

  it("keeps the first of two entries for one game", () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const again = { ...GOOD, status: "queued" };
    expect(storedQueueItems([GOOD, again])).toStrictEqual([GOOD]);
  });

  it("reads nonsense progress as none", () => {
    expect(storedQueueItems([{ ...GOOD, downloaded: "lots", total: Number.NaN }])[0]).toMatchObject({ downloaded: 0, total: 0 });
  });
});
