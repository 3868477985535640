import { act, renderHook, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { AUTH_CHANGED_EVENT, SESSION_TOKEN_KEY } from "./sessionToken";
import { useAccessTokenSource } from "./useAccessTokenSource";

const setCookieToken = (token: string | null) => {
  document.cookie = token ? `sessionToken=${token}; Path=/` : "sessionToken=; Path=/; Max-Age=0";
};

describe("access-token source", () => {
  afterEach(() => setCookieToken(null));

  it("starts loading, then settles signed out without a session token and never exchanges", async () => {
    const exchange = vi.fn();
    const loadingStates: boolean[] = [];
    const { result } = renderHook(() => {
      const source = useAccessTokenSource(exchange);
      loadingStates.push(source.isLoading);
      return source;
    });
    expect(loadingStates[0]).toBe(true);
    await waitFor(() => expect(result.current.isLoading).toBe(false));
    expect(result.current.isAuthenticated).toBe(false);
    expect(exchange).not.toHaveBeenCalled();
    expect(await result.current.fetchAccessToken({ forceRefreshToken: false })).toBeNull();
  });

  it("is authenticated once the exchange answers, and hands out the kept token", async () => {
    setCookieToken("session-1");
    const exchange = vi.fn(async (token: string) => `jwt-for-${token}`);
    const { result } = renderHook(() => useAccessTokenSource(exchange));
    await waitFor(() => expect(result.current.isAuthenticated).toBe(true));
    expect(exchange).toHaveBeenCalledWith("session-1");
    expect(await result.current.fetchAccessToken({ forceRefreshToken: false })).toBe("jwt-for-session-1");
    expect(exchange).toHaveBeenCalledTimes(1);
  });

  it("exchanges again when forced to refresh", async () => {
    setCookieToken("session-1");
    let issued = 0;
    const exchange = vi.fn(async () => `jwt-${++issued}`);
    const { result } = renderHook(() => useAccessTokenSource(exchange));
    await waitFor(() => expect(result.current.isAuthenticated).toBe(true));
    expect(await result.current.fetchAccessToken({ forceRefreshToken: true })).toBe("jwt-2");
    expect(await result.current.fetchAccessToken({ forceRefreshToken: false })).toBe("jwt-2");
  });

  it("stays signed out when the exchange fails", async () => {
    setCookieToken("revoked");
    const { result } = renderHook(() => useAccessTokenSource(async () => null));
    await waitFor(() => expect(result.current.isLoading).toBe(false));
    expect(result.current.isAuthenticated).toBe(false);
  });

  it("follows talvo-auth-changed: a sign-in authenticates, a sign-out signs out", async () => {
    const { result } = renderHook(() => useAccessTokenSource(async (token) => `jwt-${token}`));
    await waitFor(() => expect(result.current.isLoading).toBe(false));
    expect(result.current.isAuthenticated).toBe(false);

    setCookieToken("fresh");
    act(() => void window.dispatchEvent(new Event(AUTH_CHANGED_EVENT)));
    await waitFor(() => expect(result.current.isAuthenticated).toBe(true));

    setCookieToken(null);
    act(() => void window.dispatchEvent(new Event(AUTH_CHANGED_EVENT)));
    await waitFor(() => expect(result.current.isAuthenticated).toBe(false));
    expect(await result.current.fetchAccessToken({ forceRefreshToken: false })).toBeNull();
  });

  it("drops a late answer that an auth change overtook", async () => {
    setCookieToken("old");
    const answers: Record<string, (value: string | null) => void> = {};
    const exchange = (token: string) => new Promise<string | null>((resolve) => (answers[token] = resolve));
    const { result } = renderHook(() => useAccessTokenSource(exchange));
    await waitFor(() => expect(answers.old).toBeDefined());

    setCookieToken(null);
    act(() => void window.dispatchEvent(new Event(AUTH_CHANGED_EVENT)));
    await waitFor(() => expect(result.current.isLoading).toBe(false));
    await act(async () => answers.old("jwt-old"));
    expect(result.current.isAuthenticated).toBe(false);
  });

  it("reads the token from local storage inside the host", async () => {
    window.__TALVO_HOST__ = { invoke: vi.fn(), Channel: vi.fn() as never, listen: vi.fn() };
    localStorage.setItem(SESSION_TOKEN_KEY, "host-session");
    const exchange = vi.fn(async () => "jwt");
    const { result } = renderHook(() => useAccessTokenSource(exchange));
    await waitFor(() => expect(result.current.isAuthenticated).toBe(true));
    expect(exchange).toHaveBeenCalledWith("host-session");
  });
});
