// Keeps the library cache in step with sign-in and signs the kept player in while the platform is
// away, so the library and play time work offline. The backend's own answer replaces that player
// as soon as it comes.
import { useEffect } from "react";
import { connectionStore, isOffline } from "../../core/connection/connectionStore";
import { isNativeHost } from "../../core/host/nativeHost";
import { isSessionSettling, sessionStore } from "../../core/session/sessionStore";
import { AUTH_CHANGED_EVENT, readSessionToken } from "../../core/session/sessionToken";
import { forgetLibraryCache, loadLibraryCache } from "./libraryCache";

/** With a kept session token and no platform to confirm it, the player the cache was kept for. */
export async function signInFromCache(): Promise<void> {
  const token = readSessionToken();
  if (!token || !isSessionSettling(sessionStore.getState())) return;
  const cache = await loadLibraryCache();
  if (!cache || !isSessionSettling(sessionStore.getState()) || readSessionToken() !== token) return;
  sessionStore.getState().setUser(cache.user, token);
}

export function useOfflineLibrary(): void {
  const offline = connectionStore(isOffline);
  const settling = sessionStore(isSessionSettling);

  useEffect(() => {
    if (isNativeHost() && offline && settling) void signInFromCache();
  }, [offline, settling]);

  useEffect(() => {
    if (!isNativeHost()) return;
    const onAuthChange = () => {
      if (readSessionToken() === null) forgetLibraryCache();
    };
    window.addEventListener(AUTH_CHANGED_EVENT, onAuthChange);
    return () => window.removeEventListener(AUTH_CHANGED_EVENT, onAuthChange);
  }, []);
}
