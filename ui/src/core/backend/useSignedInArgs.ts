import { useConvexAuth } from "convex/react";
import { sessionStore } from "../session/sessionStore";

/**
 * Arguments for a query that needs the caller's identity: "skip" until a user is signed in and the
 * backend has accepted the access token, since the backend refuses such queries before that and a
 * refused query would throw into the screen.
 */
export function useSignedInArgs<Args extends Record<string, unknown>>(args: Args): Args | "skip" {
  const signedIn = sessionStore((state) => state.user !== null);
  const { isAuthenticated } = useConvexAuth();
  return signedIn && isAuthenticated ? args : "skip";
}
