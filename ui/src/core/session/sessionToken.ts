// Where the session token lives: local storage inside the host, the "sessionToken" cookie in a browser.
import { isNativeHost } from "../host/nativeHost";
import { clearingCookies, sessionCookie, sessionTokenFromCookies } from "./sessionCookie";

export const SESSION_TOKEN_KEY = "oru_session_token";
export const AUTH_CHANGED_EVENT = "talvo-auth-changed";

export function readSessionToken(): string | null {
  if (isNativeHost()) {
    try {
      return window.localStorage.getItem(SESSION_TOKEN_KEY);
    } catch {
      return null;
    }
  }
  return sessionTokenFromCookies(document.cookie);
}

/** Inside the host the token also lives in local storage; a storage failure is ignored. */
export function storeHostSessionToken(token: string): void {
  if (!isNativeHost()) return;
  try {
    window.localStorage.setItem(SESSION_TOKEN_KEY, token);
  } catch {
    // The cookie still carries the session for this page.
  }
}

/** Writes the token after a completed sign-in: the cookie always, local storage inside the host. */
export function storeSessionToken(token: string): void {
  document.cookie = sessionCookie(token, window.location);
  storeHostSessionToken(token);
}

export function announceAuthChange(): void {
  window.dispatchEvent(new Event(AUTH_CHANGED_EVENT));
}

/** Forgets the token everywhere it may be kept. */
export function clearLocalSession(): void {
  try {
    window.localStorage.removeItem(SESSION_TOKEN_KEY);
  } catch {
    // Nothing stored.
  }
  for (const cookie of clearingCookies(window.location.hostname)) document.cookie = cookie;
  announceAuthChange();
}
