// Sends the play sessions the host keeps for the signed-in player. The host writes every finished
// session to disk before it tells the page, so a session survives the backend being away, the
// page reloading and the program being closed; the page sends them, oldest first, once the backend
// answers, and tells the host to forget each one the backend has answered for.
import { ConvexError } from "convex/values";
import { invokeCommand } from "../../core/host/nativeHost";

export interface PlaySession {
  gameId: string;
  startedAt: number;
  seconds: number;
}

export type RecordPlaySession = (session: PlaySession) => Promise<unknown>;
type Invoke = (command: string, args: Record<string, unknown>) => Promise<unknown>;

const sameSession = (a: PlaySession) => (b: PlaySession) => a.gameId === b.gameId && a.startedAt === b.startedAt;

/**
 * The backend refused the session itself (not the caller's game, a broken length): sending it again
 * would only be refused again. Anything else (no answer, not signed in yet) is worth a later try.
 */
function refusedForGood(error: unknown): boolean {
  if (!(error instanceof ConvexError)) return false;
  return !/sign in/i.test(String(error.data));
}

/**
 * Sends the player's kept sessions oldest first, with `latest` among them when the host could not
 * keep it. Stops at the first one that is worth another try, so the order holds.
 */
export async function sendKeptSessions(
  playerId: string,
  record: RecordPlaySession,
  latest: PlaySession | null = null,
  invoke: Invoke = invokeCommand,
): Promise<void> {
  const kept = (await invoke("pending_play_sessions", { playerId })) as PlaySession[];
  const sessions = latest && !kept.some(sameSession(latest)) ? [...kept, latest] : kept;
  sessions.sort((a, b) => a.startedAt - b.startedAt);
  for (const { gameId, startedAt, seconds } of sessions) {
    try {
      await record({ gameId, startedAt, seconds });
    } catch (error) {
      console.error("Failed to record play session:", error);
      if (!refusedForGood(error)) return;
    }
    await invoke("remove_play_session", { playerId, gameId, startedAt });
  }
}

/** One sending at a time; a request while one runs makes it run once more afterwards. */
export function createSessionSender(send: (latest: PlaySession | null) => Promise<void>) {
  let running: Promise<void> | null = null;
  let again = false;
  let waiting: PlaySession | null = null;
  const loop = async () => {
    do {
      again = false;
      const latest = waiting;
      waiting = null;
      try {
        await send(latest);
      } catch (error) {
        console.error("Failed to send kept play sessions:", error);
      }
    } while (again);
    running = null;
  };
  return (latest: PlaySession | null = null): Promise<void> => {
    if (latest) waiting = latest;
    if (running) {
      again = true;
      return running;
    }
    running = loop();
    return running;
  };
}
