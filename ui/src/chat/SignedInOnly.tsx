import type { ReactNode } from "react";
import { sessionStore } from "../core/session/sessionStore";

/** Chat exists only for a signed-in user: nothing of it is mounted, nor subscribed, before that. */
export function SignedInOnly({ children }: { children: ReactNode }) {
  const signedIn = sessionStore((state) => state.user !== null);
  return signedIn ? children : null;
}
