import { Gamepad2 } from "lucide-react";
import { useEffect, useState } from "react";
import { invokeCommand } from "../../core/host/nativeHost";
import { sessionStore } from "../../core/session/sessionStore";
import { installStore } from "../../core/stores/installStore";
import { Button } from "../../core/ui/Button";
import { formatPlayTime } from "../format/formatters";
import { RunningStatus } from "../gameAction/RunningStatus";
import { launchGame } from "../play/launchGame";
import { runningGamesStore } from "../play/runningGamesStore";
import { loadLibraryCache } from "./libraryCache";
import { offlineEntries, type InstalledFolder, type OfflineEntry } from "./offlineLibraryEntries";

/** A folder no kept game describes starts with no game id: the host reports no session for it. */
function startEntry({ gameId, launchPath }: OfflineEntry) {
  if (gameId) return launchGame(gameId, launchPath);
  return invokeCommand("launch_game", { path: launchPath, gameId: null }).catch((error: unknown) =>
    console.error("Failed to launch game:", error),
  );
}

async function readOfflineEntries(installRoot: string | null, playerId: string | null): Promise<OfflineEntry[]> {
  const [cache, folders, unsent] = await Promise.all([
    loadLibraryCache(),
    invokeCommand<InstalledFolder[]>("list_installed_games", { installRoot }).catch((error: unknown) => {
      console.error("Failed to list installed games:", error);
      return [];
    }),
    playerId
      ? invokeCommand<{ gameId: string; seconds: number }[]>("pending_play_sessions", { playerId }).catch(() => [])
      : Promise.resolve([]),
  ]);
  const games = cache && cache.user.convexId === playerId ? Object.values(cache.games) : [];
  return offlineEntries(games, folders, unsent);
}

function OfflineGameRow({ entry }: { entry: OfflineEntry }) {
  const phase = runningGamesStore((state) => (entry.gameId ? state.running[entry.gameId] : undefined) ?? null);
  const [coverFailed, setCoverFailed] = useState(false);
  return (
    <li className="flex items-center gap-4 px-4 py-3" data-testid="offline-game" data-game-id={entry.gameId ?? ""}>
      {entry.thumbnailUrl && !coverFailed ? (
        <img src={entry.thumbnailUrl} alt="" className="h-16 w-12 rounded-md object-cover" onError={() => setCoverFailed(true)} />
      ) : (
        <span className="flex h-16 w-12 items-center justify-center rounded-md bg-zinc-200 dark:bg-white/10" aria-hidden>
          <Gamepad2 className="size-5 text-zinc-500" />
        </span>
      )}
      <div className="min-w-0 flex-1">
        <p className="truncate font-medium">{entry.title}</p>
        <p className="text-muted text-sm" data-column="Time Played">
          {formatPlayTime(entry.playtimeSeconds)}
          {entry.version ? ` · Version ${entry.version}` : ""}
        </p>
      </div>
      <div className="w-32">
        {phase ? (
          <RunningStatus phase={phase} compact />
        ) : (
          <Button size="sm" className="w-full" onClick={() => void startEntry(entry)}>
            Play
          </Button>
        )}
      </div>
    </li>
  );
}

/** The library with no platform: the installed games this computer knows, ready to start. */
export function OfflineLibrary() {
  const installRoot = installStore((state) => state.defaultInstallRoot);
  const playerId = sessionStore((state) => state.user?.convexId ?? null);
  const running = runningGamesStore((state) => Object.keys(state.running).length);
  const [entries, setEntries] = useState<OfflineEntry[] | null>(null);

  // Read again when a game stops, so its kept play time shows.
  useEffect(() => {
    let current = true;
    void readOfflineEntries(installRoot, playerId).then((found) => {
      if (current) setEntries(found);
    });
    return () => {
      current = false;
    };
  }, [installRoot, playerId, running]);

  if (entries === null) return null;
  if (entries.length === 0) {
    return <p className="surface text-muted px-6 py-12 text-center">No installed games on this computer.</p>;
  }
  return (
    <ul className="surface divide-y divide-zinc-200 dark:divide-white/10" aria-label="Installed games">
      {entries.map((entry) => (
        <OfflineGameRow key={entry.key} entry={entry} />
      ))}
    </ul>
  );
}
