// Starts watching the platform's reachability once per page, inside the host.
import { useEffect } from "react";
import { convex } from "../backend/convexClient";
import { backendSiteUrl } from "../config/endpoints";
import { hostFetch } from "../host/hostFetch";
import { isNativeHost } from "../host/nativeHost";
import { announceAuthChange } from "../session/sessionToken";
import { connectionStore } from "./connectionStore";
import { checkSignIn, watchBackend, watchSignIn } from "./watchConnection";

let checkNow: (() => Promise<void>) | null = null;

/** "Try again": asks the sign-in service at once; the backend client keeps reconnecting by itself. */
export function retryConnection(): Promise<void> {
  return checkNow?.() ?? Promise.resolve();
}

export function useConnectionWatch(): void {
  useEffect(() => {
    if (!isNativeHost()) return;
    const stopBackend = watchBackend(convex);
    const signIn = watchSignIn(() => checkSignIn(backendSiteUrl, hostFetch));
    checkNow = signIn.checkNow;
    // An access token could not be had while the platform was away: ask for one again now.
    const stopReauth = connectionStore.subscribe((state, previous) => {
      const back = (side: "backend" | "signIn") => previous[side] === "offline" && state[side] === "online";
      if (back("backend") || back("signIn")) announceAuthChange();
    });
    return () => {
      stopReauth();
      stopBackend();
      signIn.stop();
      checkNow = null;
    };
  }, []);
}
