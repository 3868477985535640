// What the library lists with no platform: the kept games and the installed folders, matched up.
import type { CachedGame } from "./libraryCache";

/** One folder of the install root's "games" folder (`list_installed_games`). */
export interface InstalledFolder {
  folderName: string;
  path: string;
}

export interface OfflineEntry {
  key: string;
  title: string;
  thumbnailUrl?: string;
  launchPath: string;
  /** Null for a folder no kept game describes: it starts, but its play time has no game to go to. */
  gameId: string | null;
  version?: string;
  playtimeSeconds: number;
}

interface KeptSession {
  gameId: string;
  seconds: number;
}

const within = (path: string, folder: string) => path === folder || path.startsWith(`${folder.replace(/\/+$/, "")}/`);

/**
 * The kept games (with the play time not yet sent added), then the installed folders that none of
 * them describes, by folder name. A kept game is matched to a folder by its install path, its
 * launch path or its slug (the install folder's name).
 */
export function offlineEntries(games: CachedGame[], folders: InstalledFolder[], unsent: KeptSession[] = []): OfflineEntry[] {
  const unsentSeconds = new Map<string, number>();
  for (const { gameId, seconds } of unsent) unsentSeconds.set(gameId, (unsentSeconds.get(gameId) ?? 0) + seconds);
  const described = (folder: InstalledFolder) =>
    games.some(
      (game) =>
        (game.installPath !== undefined && within(game.installPath, folder.path)) ||
        within(game.launchPath, folder.path) ||
        game.slug === folder.folderName,
    );
  const kept = [...games]
    .sort((a, b) => a.title.localeCompare(b.title))
    .map<OfflineEntry>((game) => ({
      key: game.gameId,
      title: game.title,
      ...(game.thumbnailUrl ? { thumbnailUrl: game.thumbnailUrl } : {}),
      launchPath: game.launchPath,
      gameId: game.gameId,
      ...(game.version ? { version: game.version } : {}),
      playtimeSeconds: (game.playtimeSeconds ?? 0) + (unsentSeconds.get(game.gameId) ?? 0),
    }));
  const found = folders
    .filter((folder) => !described(folder))
    .map<OfflineEntry>((folder) => ({
      key: folder.path,
      title: folder.folderName,
      launchPath: folder.path,
      gameId: null,
      playtimeSeconds: 0,
    }));
  return [...kept, ...found];
}
