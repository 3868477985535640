import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { exchangeAccessToken } from "./accessToken";
import { AUTH_CHANGED_EVENT, readSessionToken } from "./sessionToken";

interface SourceState {
  isLoading: boolean;
  isAuthenticated: boolean;
  /** Bumped whenever a new access token is kept, so the backend client authenticates again with it. */
  generation: number;
}

export interface AccessTokenSource {
  isLoading: boolean;
  isAuthenticated: boolean;
  fetchAccessToken: (options: { forceRefreshToken: boolean }) => Promise<string | null>;
}

type Exchange = (sessionToken: string) => Promise<string | null>;

/**
 * The backend client's view of the session: follows "talvo-auth-changed", keeps the last access token
 * and exchanges the session token again when asked to refresh. Late answers are dropped.
 */
export function useAccessTokenSource(exchange: Exchange = exchangeAccessToken): AccessTokenSource {
  const [state, setState] = useState<SourceState>({ isLoading: true, isAuthenticated: false, generation: 0 });
  const kept = useRef<string | null>(null);
  const sequence = useRef(0);
  const exchangeRef = useRef(exchange);
  exchangeRef.current = exchange;

  useEffect(() => {
    let mounted = true;
    const refresh = async () => {
      const ticket = ++sequence.current;
      const sessionToken = readSessionToken();
      if (!sessionToken) {
        kept.current = null;
        setState((s) => ({ isLoading: false, isAuthenticated: false, generation: s.generation + 1 }));
        return;
      }
      const token = await exchangeRef.current(sessionToken);
      if (!mounted || ticket !== sequence.current) return;
      kept.current = token;
      setState((s) => ({ isLoading: false, isAuthenticated: token !== null, generation: s.generation + 1 }));
    };
    void refresh();
    window.addEventListener(AUTH_CHANGED_EVENT, refresh);
    return () => {
      mounted = false;
      window.removeEventListener(AUTH_CHANGED_EVENT, refresh);
    };
  }, []);

  const fetchAccessToken = useCallback(
    async ({ forceRefreshToken }: { forceRefreshToken: boolean }) => {
      if (!forceRefreshToken && kept.current) return kept.current;
      const sessionToken = readSessionToken();
      if (!sessionToken) {
        kept.current = null;
        setState((s) => (s.isAuthenticated ? { ...s, isAuthenticated: false } : s));
        return null;
      }
      const token = await exchangeRef.current(sessionToken);
      kept.current = token;
      return token;
    },
    // A new generation hands the backend client a new function, which makes it fetch the token again.
    [state.generation],
  );

  return useMemo(
    () => ({ isLoading: state.isLoading, isAuthenticated: state.isAuthenticated, fetchAccessToken }),
    [state.isLoading, state.isAuthenticated, fetchAccessToken],
  );
}
