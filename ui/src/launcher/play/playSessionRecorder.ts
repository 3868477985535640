// Reports every finished play session to the backend. Started once by the application, inside the
// host. Sessions wait in the host's queue while the backend is out of reach.
import { useConvexAuth, useMutation } from "convex/react";
import { useEffect, useRef } from "react";
import { api } from "../../core/backend/api";
import { connectionStore, isBackendOnline } from "../../core/connection/connectionStore";
import { invokeCommand, isNativeHost, listenHostEvent, type HostEvent } from "../../core/host/nativeHost";
import { sessionStore } from "../../core/session/sessionStore";
import { createSessionSender, sendKeptSessions, type PlaySession } from "./keptPlaySessions";
import { runningGamesStore } from "./runningGamesStore";

export type PlaySessionEnded = PlaySession;

type SendSession = (session: PlaySessionEnded) => void;
type Listen = (event: string, callback: (event: HostEvent<PlaySessionEnded>) => void) => Promise<() => void>;

/** Clears the game's running state, then sends the session when someone is signed in and it lasted. */
export function handleSessionEnded(session: PlaySessionEnded, send: SendSession) {
  runningGamesStore.getState().clear(session.gameId);
  if (sessionStore.getState().user === null || !(session.seconds > 0)) return;
  send(session);
}

/** Subscribes to "game-session-ended"; answers the function that stops listening. */
export function startPlaySessionRecorder(send: SendSession, listen: Listen = listenHostEvent): () => void {
  let stopped = false;
  let unlisten: (() => void) | null = null;
  listen("game-session-ended", (event) => handleSessionEnded(event.payload, send)).then(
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
  const playerId = sessionStore((state) => state.user?.convexId ?? null);
  const online = connectionStore(isBackendOnline);
  const { isAuthenticated } = useConvexAuth();
  const canSend = useRef(false);
  canSend.current = online && isAuthenticated && playerId !== null;

  const sender = useRef<ReturnType<typeof createSessionSender> | null>(null);
  sender.current ??= createSessionSender(async (session) => {
    const player = sessionStore.getState().user?.convexId;
    if (!canSend.current || !player) return;
    await sendKeptSessions(player, (s) => latest.current(s), session);
  });

  // The host keeps each finished session for the player signed in when it ends.
  useEffect(() => {
    if (!isNativeHost()) return;
    invokeCommand("set_play_session_player", { playerId }).catch((error: unknown) =>
      console.error("Failed to tell the host who plays:", error),
    );
  }, [playerId]);

  const ready = online && isAuthenticated && playerId !== null;
  useEffect(() => {
    if (isNativeHost() && ready) void sender.current?.();
  }, [ready]);

  useEffect(() => {
    if (!isNativeHost()) return;
    return startPlaySessionRecorder((session) => void sender.current?.(session));
  }, []);
}
