// The signed-in player's installed games as last seen online, kept by the host in the data folder
// (a small JSON file it replaces in one step) so the library can list and start them with no
// platform. The host keeps it rather than page storage because it sits beside the installs it
// describes and outlives a cleared web view.
import { invokeCommand, isNativeHost } from "../../core/host/nativeHost";
import type { SessionUser } from "../../core/session/sessionUser";
import type { ActionGame, InstallRecord } from "../gameAction/gameTypes";

export interface CachedGame {
  gameId: string;
  slug: string;
  title: string;
  thumbnailUrl?: string;
  launchPath: string;
  installPath?: string;
  version?: string;
  playtimeSeconds?: number;
  lastPlayedAt?: number;
}

export interface LibraryCache {
  user: SessionUser;
  games: Record<string, CachedGame>;
}

/** Writes wait this long so a library page of answers becomes one write. */
const WRITE_DELAY_MS = 500;

let cache: LibraryCache | null = null;
let loaded: Promise<LibraryCache | null> | null = null;
let writeTimer: ReturnType<typeof setTimeout> | undefined;

function isLibraryCache(value: unknown): value is LibraryCache {
  if (typeof value !== "object" || value === null) return false;
  const { user, games } = value as Partial<LibraryCache>;
  return typeof user?.convexId === "string" && typeof games === "object" && games !== null;
}

/** The kept library, read from the host once per page; null when there is none. */
export function loadLibraryCache(): Promise<LibraryCache | null> {
  loaded ??= invokeCommand("read_library_cache")
    .then((value) => {
      // A change made before the file was read wins over the file.
      cache ??= isLibraryCache(value) ? value : null;
      return cache;
    })
    .catch((error: unknown) => {
      console.error("Failed to read the library cache:", error);
      return cache;
    });
  return loaded;
}

function scheduleWrite() {
  clearTimeout(writeTimer);
  writeTimer = setTimeout(() => {
    invokeCommand("write_library_cache", { cache }).catch((error: unknown) =>
      console.error("Failed to keep the library cache:", error),
    );
  }, WRITE_DELAY_MS);
}

function cachedGame(game: ActionGame, install: InstallRecord): CachedGame | null {
  if (!install.installed || !install.launchCommand) return null;
  return {
    gameId: game._id,
    slug: game.slug,
    title: game.title,
    ...(game.thumbnailUrl ? { thumbnailUrl: game.thumbnailUrl } : {}),
    launchPath: install.launchCommand,
    ...(install.installPath ? { installPath: install.installPath } : {}),
    ...(install.installedVersion ? { version: install.installedVersion } : {}),
    ...(install.playtimeSeconds !== undefined ? { playtimeSeconds: install.playtimeSeconds } : {}),
    ...(typeof install.lastPlayedAt === "number" ? { lastPlayedAt: install.lastPlayedAt } : {}),
  };
}

/** Keeps what the backend just said about one of the player's games: installed, or no longer. */
export async function rememberGame(user: SessionUser, game: ActionGame, install: InstallRecord | null | undefined) {
  if (!isNativeHost()) return;
  await loadLibraryCache();
  if (cache?.user.convexId !== user.convexId) cache = { user, games: {} };
  const entry = install ? cachedGame(game, install) : null;
  const before = JSON.stringify(cache.games[game._id] ?? null);
  if (entry) cache.games[game._id] = entry;
  else delete cache.games[game._id];
  const userChanged = JSON.stringify(cache.user) !== JSON.stringify(user);
  cache.user = user;
  if (userChanged || JSON.stringify(entry) !== before) scheduleWrite();
}

/** Sign-out: the next person at this computer sees none of it. */
export function forgetLibraryCache(): void {
  if (!isNativeHost()) return;
  clearTimeout(writeTimer);
  cache = null;
  loaded = Promise.resolve(null);
  invokeCommand("write_library_cache", { cache: null }).catch((error: unknown) =>
    console.error("Failed to forget the library cache:", error),
  );
}

/** For tests: forget what this page has read. */
export function resetLibraryCacheForTests(): void {
  clearTimeout(writeTimer);
  cache = null;
  loaded = null;
}
