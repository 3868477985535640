// Reports every finished play session to the backend. Started once by the application, inside the host.
import { useMutation } from "convex/react";
import { useEffect, useRef } from "react";
import { api } from "../../core/backend/api";
import { isNativeHost, listenHostEvent, type HostEvent } from "../../core/host/nativeHost";
import { sessionStore } from "../../core/session/sessionStore";
import { runningGamesStore } from "./runningGamesStore";

export interface PlaySessionEnded {
  gameId: string;
  startedAt: number;
  seconds: number;
}

type RecordPlaySession = (session: PlaySessionEnded) => Promise<unknown>;
type Listen = (event: string, callback: (event: HostEvent<PlaySessionEnded>) => void) => Promise<() => void>;

/** Clears the game's running state, then records the session when someone is signed in and it lasted. */
export async function handleSessionEnded({ gameId, startedAt, seconds }: PlaySessionEnded, record: RecordPlaySession) {
  runningGamesStore.getState().clear(gameId);
  if (sessionStore.getState().user === null || !(seconds > 0)) return;
  try {
    await record({ gameId, startedAt, seconds });
  } catch (error) {
    console.error("Failed to record play session:", error);
  }
}

/** Subscribes to "game-session-ended"; answers the function that stops listening. */
export function startPlaySessionRecorder(record: RecordPlaySession, listen: Listen = listenHostEvent): () => void {
  let stopped = false;
  let unlisten: (() => void) | null = null;
  listen("game-session-ended", (event) => void handleSessionEnded(event.payload, record)).then(
    (stop) => {
      if (stopped) stop();
      else unlisten = stop;
    },
    (error: unknown) => console.error("Failed to listen for play sessions:", error),
  );
  return () => {
    stopped = true;
    unlisten?.();
  };
}

/** The application's play-session recorder; does nothing in a browser. */
export function usePlaySessionRecorder(): void {
  const recordPlaySession = useMutation(api.libraryEntries.recordPlaySession);
  const latest = useRef(recordPlaySession);
  latest.current = recordPlaySession;
  useEffect(() => {
    if (!isNativeHost()) return;
    return startPlaySessionRecorder((session) => latest.current(session));
  }, []);
}
