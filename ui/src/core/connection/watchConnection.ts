// Keeps the connection store up to date. The backend side follows the realtime client's own
// connection; the sign-in service is asked for its health page now and then.
import type { ConnectionState as ClientConnection } from "convex/browser";
import { connectionStore, isOffline } from "./connectionStore";

/** A dropped connection counts as offline only after this long, so a quick reconnect shows nothing. */
export const BACKEND_GRACE_MS = 3_000;
/** How often the sign-in service is asked while everything is fine, and while something is not. */
export const SIGN_IN_CHECK_ONLINE_MS = 30_000;
export const SIGN_IN_CHECK_OFFLINE_MS = 5_000;
const SIGN_IN_TIMEOUT_MS = 5_000;

export interface ConnectionSource {
  connectionState(): ClientConnection;
  /** Calls back whenever the client's connection changes; answers the function that stops. */
  subscribeToConnectionState(listener: (state: ClientConnection) => void): () => void;
}

/**
 * Follows the client's connection as the client reports its changes, so a page at rest is not woken
 * for it; answers the function that stops.
 */
export function watchBackend(client: ConnectionSource): () => void {
  let graceTimer: ReturnType<typeof setTimeout> | undefined;
  const follow = ({ isWebSocketConnected }: ClientConnection) => {
    const store = connectionStore.getState();
    if (isWebSocketConnected) {
      clearTimeout(graceTimer);
      graceTimer = undefined;
      if (store.backend !== "online") store.setBackend("online");
      return;
    }
    graceTimer ??= setTimeout(() => {
      graceTimer = undefined;
      if (!client.connectionState().isWebSocketConnected) connectionStore.getState().setBackend("offline");
    }, BACKEND_GRACE_MS);
  };
  follow(client.connectionState());
  const unsubscribe = client.subscribeToConnectionState(follow);
  return () => {
    unsubscribe();
    clearTimeout(graceTimer);
  };
}

type Fetch = (url: string, init: RequestInit & { connectTimeout?: number }) => Promise<Response>;

/** Asks the sign-in service's health page; any HTTP answer means it is there. */
export async function checkSignIn(siteUrl: string, fetcher: Fetch): Promise<void> {
  const controller = new AbortController();
  const timeout = setTimeout(() => controller.abort(), SIGN_IN_TIMEOUT_MS);
  try {
    await fetcher(`${siteUrl.replace(/\/+$/, "")}/api/auth/ok`, {
      cache: "no-store",
      signal: controller.signal,
      connectTimeout: SIGN_IN_TIMEOUT_MS,
    });
    connectionStore.getState().setSignIn("online");
  } catch {
    connectionStore.getState().setSignIn("offline");
  } finally {
    clearTimeout(timeout);
  }
}

/** Checks the sign-in service now and then, more often while something is out of reach. */
export function watchSignIn(check: () => Promise<void>): { stop: () => void; checkNow: () => Promise<void> } {
  let stopped = false;
  let timer: ReturnType<typeof setTimeout> | undefined;
  let latest = 0;
  const run = async () => {
    clearTimeout(timer);
    const mine = ++latest;
    await check();
    // A later check has taken over the schedule.
    if (stopped || mine !== latest) return;
    const delay = isOffline(connectionStore.getState()) ? SIGN_IN_CHECK_OFFLINE_MS : SIGN_IN_CHECK_ONLINE_MS;
    timer = setTimeout(() => void run(), delay);
  };
  void run();
  // The backend coming back is a good moment to look at the sign-in service again.
  const unsubscribe = connectionStore.subscribe((state, previous) => {
    if (state.backend !== previous.backend && state.backend !== "unknown") void run();
  });
  return {
    stop: () => {
      stopped = true;
      clearTimeout(timer);
      unsubscribe();
    },
    checkNow: run,
  };
}
