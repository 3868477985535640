import type { ConvexReactClient } from "convex/react";
import { createContext, useContext, useEffect, useMemo, useRef, type ReactNode } from "react";
import { SOCIAL_AUTH_EVENT, type SocialAuthDetail } from "../host/deepLinks";
import { isNativeHost } from "../host/nativeHost";
import { modalStore } from "../modals/modalStore";
import { loadSession } from "../session/loadSession";
import { announceAuthChange, storeSessionToken } from "../session/sessionToken";
import { flows as serviceFlows, type AuthFlows } from "./authFlows";
import { clearPendingSocialSignIn } from "./pendingSocialSignIn";
import { finishBrowserSocialSignIn, startSocialSignIn, type SocialProvider } from "./socialSignIn";

export interface AuthContextValue {
  client: ConvexReactClient;
  authBaseUrl: string;
  flows: AuthFlows;
  /** Stores a token from a completed sign-in and lets the application load the session. */
  completeAuth: (token: string) => Promise<void>;
  /** Switches to a session token the service handed out while signed in (the dialog stays open). */
  adoptSessionToken: (token: string) => Promise<void>;
  openSignIn: () => void;
  signInWithSocial: (provider: SocialProvider) => Promise<void>;
}

const AuthContext = createContext<AuthContextValue | null>(null);

interface AuthProviderProps {
  client: ConvexReactClient;
  authBaseUrl: string;
  openExternal?: (url: string) => Promise<void> | void;
  onAuthComplete: (token: string) => Promise<void> | void;
  /** The authentication operations; the service's own unless a test hands in others. */
  flows?: AuthFlows;
  children: ReactNode;
}

export function openSignIn(): void {
  modalStore.getState().onOpen("Auth", { view: "signin" });
}

export function AuthProvider({
  client,
  authBaseUrl,
  openExternal,
  onAuthComplete,
  flows = serviceFlows,
  children,
}: AuthProviderProps) {
  const latest = useRef({ onAuthComplete, openExternal });
  latest.current = { onAuthComplete, openExternal };

  const value = useMemo<AuthContextValue>(() => {
    const completeAuth = async (token: string) => {
      // Signed in: a social sign-in still open in the browser no longer waits for its link.
      clearPendingSocialSignIn();
      storeSessionToken(token);
      await latest.current.onAuthComplete(token);
    };
    return {
      client,
      authBaseUrl,
      flows,
      completeAuth,
      adoptSessionToken: async (token) => {
        storeSessionToken(token);
        announceAuthChange();
        await loadSession(token);
      },
      openSignIn,
      signInWithSocial: (provider) =>
        startSocialSignIn({ provider, inHost: isNativeHost(), authBaseUrl, openExternal: latest.current.openExternal }),
    };
  }, [client, authBaseUrl, flows]);

  // Inside the host a social sign-in completes through the "talvo://oauth-callback" deep link.
  useEffect(() => {
    if (!isNativeHost()) return;
    const onSocialAuth = (event: Event) => {
      const token = (event as CustomEvent<SocialAuthDetail>).detail?.sessionToken;
      if (typeof token === "string") void value.completeAuth(token);
    };
    window.addEventListener(SOCIAL_AUTH_EVENT, onSocialAuth);
    return () => window.removeEventListener(SOCIAL_AUTH_EVENT, onSocialAuth);
  }, [value]);

  // In a browser it completes when the provider sends the page back here.
  const browserCallbackHandled = useRef(false);
  useEffect(() => {
    if (isNativeHost() || browserCallbackHandled.current) return;
    browserCallbackHandled.current = true;
    void finishBrowserSocialSignIn().then((token) => {
      if (token) return value.completeAuth(token);
    });
  }, [value]);

  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}

export function useAuth(): AuthContextValue {
  const context = useContext(AuthContext);
  if (!context) throw new Error("Auth components must be rendered inside <AuthProvider>");
  return context;
}
