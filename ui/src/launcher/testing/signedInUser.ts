// A signed-in player for tests that read the session store.
import { sessionStore } from "../../core/session/sessionStore";
import type { SessionUser } from "../../core/session/sessionUser";

export const PLAYER: SessionUser = {
  uid: "auth-player",
  email: "player@talvo.test",
  convexId: "profile-player",
  identifier: "player",
  role: "user",
};

export function signIn(user: SessionUser = PLAYER): void {
  sessionStore.getState().setUser(user, "session-token");
}

export function signOut(): void {
  sessionStore.getState().reset();
}
