import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost } from "../../core/host/testing/fakeHost";
import { isSessionSettling, sessionStore } from "../../core/session/sessionStore";
import { SESSION_TOKEN_KEY } from "../../core/session/sessionToken";
import type { ActionGame } from "../gameAction/gameTypes";
import { PLAYER } from "../testing/signedInUser";
import { loadLibraryCache, rememberGame, resetLibraryCacheForTests, type CachedGame } from "./libraryCache";
import { offlineEntries } from "./offlineLibraryEntries";
import { signInFromCache } from "./useOfflineLibrary";

const kept = (slug: string, extra: Partial<CachedGame> = {}): CachedGame => ({
  gameId: `id-${slug}`,
  slug,
  title: slug.toUpperCase(),
  launchPath: `/games/${slug}/run`,
  installPath: `/games/${slug}`,
  ...extra,
});

describe("offline library entries", () => {
  it("lists kept games by title with unsent play time, then folders no kept game describes", () => {
    const entries = offlineEntries(
      [kept("zed", { playtimeSeconds: 600 }), kept("amber", { installPath: undefined })],
      [
        { folderName: "amber", path: "/games/amber" }, // matched by slug and launch path
        { folderName: "zed", path: "/games/zed" },
        { folderName: "copied-game", path: "/games/copied-game" },
      ],
      [
        { gameId: "id-zed", seconds: 30 },
        { gameId: "id-zed", seconds: 15 },
      ],
    );
    expect(entries.map(({ title, gameId, launchPath, playtimeSeconds }) => [title, gameId, launchPath, playtimeSeconds])).toEqual([
      ["AMBER", "id-amber", "/games/amber/run", 0],
      ["ZED", "id-zed", "/games/zed/run", 645],
      ["copied-game", null, "/games/copied-game", 0],
    ]);
  });

  it("does not take a folder whose name only starts like a kept game's path", () => {
    const entries = offlineEntries([kept("moon")], [{ folderName: "moonlight", path: "/games/moonlight" }]);
    expect(entries.map((entry) => entry.title)).toEqual(["MOON", "moonlight"]);
  });
});

describe("library cache", () => {
  const game = (slug: string): ActionGame => ({
    _id: `id-${slug}`,
    slug,
    title: slug,
    price: 0,
    platforms: { windows: false, macos: false, android: false, ios: false, linux: true },
  });
  let file: unknown;
  let host: ReturnType<typeof installFakeHost>;

  beforeEach(() => {
    vi.useFakeTimers();
    file = null;
    resetLibraryCacheForTests();
    host = installFakeHost({
      read_library_cache: () => file,
      write_library_cache: ({ cache }) => {
        file = structuredClone(cache);
        return null;
      },
    });
  });
  afterEach(() => {
    vi.useRealTimers();
    delete window.__TALVO_HOST__;
    window.localStorage.clear();
    sessionStore.setState({ user: null, sessionToken: null, isInitialized: false, isLoading: false });
  });

  it("keeps the player's installed games in one write and drops a game no longer installed", async () => {
    const install = { installed: true, installedVersion: "1.0", launchCommand: "/g/a/run", installPath: "/g/a", playtimeSeconds: 60 };
    await rememberGame(PLAYER, game("a"), install);
    await rememberGame(PLAYER, game("b"), { ...install, launchCommand: "/g/b/run" });
    await rememberGame(PLAYER, game("c"), { installed: false });
    await vi.runAllTimersAsync();
    expect(host.callsTo("write_library_cache")).toHaveLength(1);
    expect(Object.keys((file as { games: object }).games)).toEqual(["id-a", "id-b"]);

    await rememberGame(PLAYER, game("a"), install); // nothing new: no write
    await rememberGame(PLAYER, game("b"), null);
    await vi.runAllTimersAsync();
    expect(host.callsTo("write_library_cache")).toHaveLength(2);
    expect(file).toEqual({
      user: PLAYER,
      games: { "id-a": { gameId: "id-a", slug: "a", title: "a", launchPath: "/g/a/run", installPath: "/g/a", version: "1.0", playtimeSeconds: 60 } },
    });
  });

  it("starts afresh for another player", async () => {
    file = { user: { ...PLAYER, convexId: "someone-else" }, games: { x: kept("x") } };
    await rememberGame(PLAYER, game("a"), { installed: true, launchCommand: "/g/a/run" });
    await vi.runAllTimersAsync();
    expect((file as { user: { convexId: string } }).user.convexId).toBe(PLAYER.convexId);
    expect(Object.keys((file as { games: object }).games)).toEqual(["id-a"]);
  });

  it("signs the kept player in while the session cannot be confirmed, and only then", async () => {
    file = { user: PLAYER, games: {} };
    sessionStore.setState({ isInitialized: false, isLoading: true });
    await signInFromCache();
    expect(sessionStore.getState().user).toBeNull(); // no kept session token

    window.localStorage.setItem(SESSION_TOKEN_KEY, "kept-token");
    await loadLibraryCache();
    await signInFromCache();
    expect(sessionStore.getState().user).toEqual(PLAYER);
    expect(sessionStore.getState().sessionToken).toBe("kept-token");
    expect(isSessionSettling(sessionStore.getState())).toBe(false);
  });
});
