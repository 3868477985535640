// Loading, restoring and ending the signed-in session.
import type { ConvexReactClient } from "convex/react";
import { api } from "../backend/api";
import { convex } from "../backend/convexClient";
import { isNativeHost } from "../host/nativeHost";
import { flows } from "../auth/authFlows";
import { sessionStore } from "./sessionStore";
import { clearLocalSession, readSessionToken, storeHostSessionToken } from "./sessionToken";
import { toSessionUser } from "./sessionUser";

export async function loadSession(token: string, client: Pick<ConvexReactClient, "query"> = convex): Promise<void> {
  const store = sessionStore.getState();
  store.setLoading(true);
  try {
    const record = await client.query(api.users.getSessionUser, { sessionToken: token });
    if (record === null) {
      // The backend knows no such session: forget the stored token.
      if (isNativeHost()) clearLocalSession();
      sessionStore.getState().reset();
      return;
    }
    storeHostSessionToken(token);
    sessionStore.getState().setUser(toSessionUser(record), token);
  } catch (error) {
    console.error("[Auth] session init error:", error);
    sessionStore.getState().reset();
  }
}

let restored = false;

/** Loads the stored session once per page; without a token the store is marked initialized. */
export async function restoreSession(): Promise<void> {
  if (restored) return;
  restored = true;
  const token = readSessionToken();
  if (token) await loadSession(token);
  else sessionStore.getState().reset();
}

/** Signs out: the service's sign-out (its failure ignored), then the local session. */
export async function signOut(): Promise<void> {
  const token = sessionStore.getState().sessionToken ?? readSessionToken();
  await flows.signOut(token).catch(() => undefined);
  clearLocalSession();
  sessionStore.getState().reset();
}
