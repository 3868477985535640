// A social sign-in started in the program ends through the link "talvo://oauth-callback?sessionToken=…",
// which any web page can open too. The link is only taken while a sign-in started here waits for it:
// the start time is kept in local storage (the link may come to a fresh start of the program) and
// each start lets one link through.

export const PENDING_SOCIAL_SIGN_IN_KEY = "oru_social_sign_in_started";
export const SOCIAL_SIGN_IN_WINDOW_MS = 10 * 60 * 1000;

export function markSocialSignInStarted(storage: Storage = window.localStorage, now = Date.now()): void {
  try {
    storage.setItem(PENDING_SOCIAL_SIGN_IN_KEY, String(now));
  } catch {
    // Without storage the link that completes the sign-in is refused; e-mail sign-in still works.
  }
}

export function clearPendingSocialSignIn(storage: Storage = window.localStorage): void {
  try {
    storage.removeItem(PENDING_SOCIAL_SIGN_IN_KEY);
  } catch {
    // Nothing kept.
  }
}

/**
 * True when a social sign-in started here in the last ten minutes waits for its link; the wait ends
 * either way, so a second link is refused.
 */
export function takePendingSocialSignIn(storage: Storage = window.localStorage, now = Date.now()): boolean {
  let startedAt: number;
  try {
    startedAt = Number(storage.getItem(PENDING_SOCIAL_SIGN_IN_KEY) ?? Number.NaN);
  } catch {
    return false;
  }
  clearPendingSocialSignIn(storage);
  const age = now - startedAt;
  return Number.isFinite(age) && age >= 0 && age <= SOCIAL_SIGN_IN_WINDOW_MS;
}
