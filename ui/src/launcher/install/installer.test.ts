// @vitest-environment node
import { describe, expect, it, vi } from "vitest";
import type { DownloadRequest } from "./downloadRequest";
import { downloadProgress, isDownloadActive, type DownloadState } from "./downloadState";
import { scriptedDownloadHost } from "../testing/scriptedDownloadHost";
import { createInstaller, type InstallRecordArgs } from "./installer";

const REQUEST: DownloadRequest = {
  url: "http://127.0.0.1:3211/storage/o/games/g1/linux.zip",
  version: "1.0.0",
  sha256: "ab".repeat(32),
  launchPath: "starfall-drift",
  installRoot: "/home/player/Games",
  folderName: "starfall-drift",
};

function setUp({ signedIn = true, recordFails = false } = {}) {
  const scripted = scriptedDownloadHost();
  const states: DownloadState[] = [];
  const recorded: InstallRecordArgs[] = [];
  const installer = createInstaller("g1", {
    host: scripted.host,
    isSignedIn: () => signedIn,
    recordInstalled: async (args) => {
      recorded.push(args);
      if (recordFails) throw new Error("Sign in to continue.");
    },
    onChange: (state) => states.push(state),
  });
  return { ...scripted, installer, states, recorded };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("installer", () => {
  it("sends the request with a channel and follows a whole successful install", async () => {
    const { installer, jobs, send, recorded } = setUp();
    installer.start(REQUEST);
    expect(jobs[0].args).toMatchObject({ gameId: "g1", ...REQUEST });
    expect(installer.state.phase).toBe("downloading");

    send("downloading", { downloaded: 0, total: 1000 });
    send("downloading", { downloaded: 400, total: 1000 });
    expect(installer.state).toMatchObject({ phase: "downloading", downloaded: 400, total: 1000 });
    expect(downloadProgress(installer.state)).toBe(0.4);
    send("verifying", { downloaded: 1000, total: 1000 });
    expect(installer.state.phase).toBe("verifying");
    send("extracting", { downloaded: 1000, total: 1000 });
    expect(installer.state.phase).toBe("extracting");
    send("done", { downloaded: 1000, total: 1000, installPath: "/g/games/starfall-drift", launchPath: "/g/games/starfall-drift/starfall-drift" });
    // Still busy until the install record settles.
    expect(isDownloadActive(installer.state)).toBe(true);
    jobs[0].settle({ resolve: "/g/games/starfall-drift/starfall-drift" });
    await settle();
    expect(recorded).toEqual([
      { gameId: "g1", version: "1.0.0", installPath: "/g/games/starfall-drift", launchCommand: "/g/games/starfall-drift/starfall-drift" },
    ]);
    expect(installer.state).toMatchObject({ phase: "idle", error: null });
  });

  it("pauses without an error and resumes with the same request", async () => {
    const { installer, jobs, send, controls } = setUp();
    installer.start(REQUEST);
    send("downloading", { downloaded: 300, total: 1000 });
    installer.pause();
    expect(controls).toEqual([{ gameId: "g1", action: "pause" }]);
    send("paused", { downloaded: 350, total: 1000 });
    jobs[0].settle({ reject: "paused" });
    await settle();
    expect(installer.state).toMatchObject({ phase: "paused", downloaded: 350, total: 1000, error: null });

    installer.resume();
    expect(jobs).toHaveLength(2);
    expect(jobs[1].args).toMatchObject(REQUEST);
    send("downloading", { downloaded: 350, total: 1000 });
    expect(installer.state).toMatchObject({ phase: "downloading", downloaded: 350 });
  });

  it("cancelling returns to idle with zero progress and no error", async () => {
    const { installer, jobs, send, controls } = setUp();
    installer.start(REQUEST);
    send("downloading", { downloaded: 300, total: 1000 });
    installer.cancel();
    expect(controls).toEqual([{ gameId: "g1", action: "cancel" }]);
    send("cancelled", { downloaded: 300, total: 1000 });
    jobs[0].settle({ reject: "cancelled" });
    await settle();
    expect(installer.state).toEqual({ phase: "idle", downloaded: 0, total: 0, error: null });
  });

  it("cancelling a paused download ends it here, since the host's job has already stopped", async () => {
    const { installer, jobs, send, controls } = setUp();
    installer.start(REQUEST);
    send("paused", { downloaded: 300, total: 1000 });
    jobs[0].settle({ reject: "paused" });
    await settle();
    installer.cancel();
    expect(controls).toEqual([]);
    expect(installer.state).toEqual({ phase: "idle", downloaded: 0, total: 0, error: null });
  });

  it.each([
    ["an error message, then the rejection", "Checksum mismatch — download corrupted", true],
    ["a rejection alone", "HTTP 404", false],
  ])("shows the failure from %s", async (_name, text, withMessage) => {
    const { installer, jobs, send } = setUp();
    installer.start(REQUEST);
    if (withMessage) send("error", { message: text });
    jobs[0].settle({ reject: text });
    await settle();
    expect(installer.state).toMatchObject({ phase: "error", error: text });
  });

  it("knows when the host retries a failed transfer, until a message without a wait", () => {
    vi.spyOn(Date, "now").mockReturnValue(50_000);
    const { installer, send } = setUp();
    installer.start(REQUEST);
    send("downloading", { downloaded: 300, total: 1000, retryInSeconds: 8 });
    expect(installer.state).toMatchObject({ phase: "downloading", downloaded: 300, retryAt: 58_000 });
    send("downloading", { downloaded: 310, total: 1000 });
    expect(installer.state.retryAt).toBeUndefined();
  });

  it("falls back to a fixed text for an error message without one", () => {
    const { installer, send } = setUp();
    installer.start(REQUEST);
    send("error");
    expect(installer.state).toMatchObject({ phase: "error", error: "Download failed" });
  });

  it("retries after a failure, clearing the error", async () => {
    const { installer, jobs, send } = setUp();
    installer.start(REQUEST);
    jobs[0].settle({ reject: "HTTP 500" });
    await settle();
    installer.start(REQUEST);
    expect(installer.state).toMatchObject({ phase: "downloading", error: null });
    send("downloading", { downloaded: 0, total: 0 });
    expect(downloadProgress(installer.state)).toBe(0);
  });

  it("returns to idle when the install record fails", async () => {
    const { installer, send, recorded } = setUp({ recordFails: true });
    vi.spyOn(console, "error").mockImplementation(() => {});
    installer.start(REQUEST);
    send("done", { installPath: "/p", launchPath: "/p/game" });
    await settle();
    expect(recorded).toHaveLength(1);
    expect(installer.state).toMatchObject({ phase: "idle", error: null });
  });

  it("records empty paths when the done message carries none", async () => {
    const { installer, send, recorded } = setUp();
    installer.start(REQUEST);
    send("done");
    await settle();
    expect(recorded[0]).toMatchObject({ installPath: "", launchCommand: "" });
  });

  it("does nothing without a signed-in user", () => {
    const { installer, host, states } = setUp({ signedIn: false });
    installer.start(REQUEST);
    expect(host.invoke).not.toHaveBeenCalled();
    expect(states).toEqual([]);
  });

  it("never starts a second job while one runs", () => {
    const { installer, jobs } = setUp();
    installer.start(REQUEST);
    installer.start(REQUEST);
    expect(jobs).toHaveLength(1);
  });

  it("resume without a remembered request does nothing", () => {
    const { installer, host } = setUp();
    installer.resume();
    expect(host.invoke).not.toHaveBeenCalled();
  });
});
