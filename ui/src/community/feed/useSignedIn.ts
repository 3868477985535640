import { isSessionSettling, sessionStore } from "../../core/session/sessionStore";

/** Whether a user is signed in, and whether that is still being found out. */
export function useSignedIn(): { signedIn: boolean; settling: boolean } {
  const signedIn = sessionStore((state) => state.user !== null);
  const settling = sessionStore(isSessionSettling);
  return { signedIn, settling };
}
