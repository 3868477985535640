import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost } from "../host/testing/fakeHost";
import { connectionStore } from "./connectionStore";
import { OFFLINE_TITLE, OfflineBanner } from "./OfflineBanner";
import { BACKEND_GRACE_MS, checkSignIn, watchBackend } from "./watchConnection";

const reset = () => connectionStore.setState({ backend: "unknown", signIn: "unknown" });

beforeEach(reset);
afterEach(() => {
  vi.useRealTimers();
  delete window.__TALVO_HOST__;
});

describe("backend reachability", () => {
  it("counts a dropped connection as offline only once it stays down, and online as soon as it is back", () => {
    vi.useFakeTimers();
    let connected = true;
    const listeners = new Set<(state: never) => void>();
    const client = {
      connectionState: () => ({ isWebSocketConnected: connected }) as never,
      subscribeToConnectionState: (listener: (state: never) => void) => {
        listeners.add(listener);
        return () => listeners.delete(listener);
      },
    };
    const report = (value: boolean) => {
      connected = value;
      for (const listener of listeners) listener({ isWebSocketConnected: value } as never);
    };
    const stop = watchBackend(client);
    expect(connectionStore.getState().backend).toBe("online");

    report(false);
    vi.advanceTimersByTime(BACKEND_GRACE_MS - 1);
    expect(connectionStore.getState().backend).toBe("online");
    vi.advanceTimersByTime(1);
    expect(connectionStore.getState().backend).toBe("offline");

    report(true);
    expect(connectionStore.getState().backend).toBe("online");

    // A quick reconnect within the grace time shows nothing, and a later drop has its own grace time.
    report(false);
    vi.advanceTimersByTime(BACKEND_GRACE_MS - 1_000);
    report(true);
    report(false);
    vi.advanceTimersByTime(BACKEND_GRACE_MS - 1);
    expect(connectionStore.getState().backend).toBe("online");
    vi.advanceTimersByTime(1);
    expect(connectionStore.getState().backend).toBe("offline");

    stop();
    expect(listeners.size).toBe(0);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("starts offline only once a client that never connected has had its grace time", () => {
    vi.useFakeTimers();
    const client = {
      connectionState: () => ({ isWebSocketConnected: false }) as never,
      subscribeToConnectionState: () => () => {},
    };
    const stop = watchBackend(client);
    expect(connectionStore.getState().backend).toBe("unknown");
    vi.advanceTimersByTime(BACKEND_GRACE_MS);
    expect(connectionStore.getState().backend).toBe("offline");
    stop();
  });

  it.each([
    ["any HTTP answer", "online", async () => new Response("missing", { status: 404 })],
    ["a refused connection", "offline", async () => Promise.reject(new TypeError("Connection refused"))],
  ])("the sign-in service giving %s counts as %s", async (_case, expected, fetcher) => {
    const calls: string[] = [];
    await checkSignIn("http://auth.test/", async (url) => {
      calls.push(url);
      return await fetcher();
    });
    expect(calls).toEqual(["http://auth.test/api/auth/ok"]);
    expect(connectionStore.getState().signIn).toBe(expected);
  });
});

describe("offline banner", () => {
  it("says so once, with the reason and a way to try again, and clears itself when the platform answers", async () => {
    installFakeHost({});
    const retry = vi.fn(async () => {});
    render(<OfflineBanner retry={retry} />);
    expect(screen.queryByText(OFFLINE_TITLE)).toBeNull();

    act(() => connectionStore.setState({ backend: "offline", signIn: "online" }));
    expect(screen.getAllByRole("status")).toHaveLength(1);
    expect(screen.getByText(OFFLINE_TITLE)).toBeTruthy();
    expect(screen.getByText(/The game platform \(.*\) does not answer\./)).toBeTruthy();
    expect(screen.queryByText(/sign-in service/)).toBeNull();

    act(() => connectionStore.setState({ signIn: "offline" }));
    expect(screen.getByText(/The sign-in service \(.*\) does not answer\./)).toBeTruthy();
    await userEvent.click(screen.getByRole("button", { name: "Try again" }));
    expect(retry).toHaveBeenCalledOnce();

    act(() => connectionStore.setState({ backend: "online", signIn: "online" }));
    expect(screen.queryByText(OFFLINE_TITLE)).toBeNull();
  });

  it("shows nothing in a browser", () => {
    connectionStore.setState({ backend: "offline", signIn: "offline" });
    render(<OfflineBanner retry={async () => {}} />);
    expect(screen.queryByText(OFFLINE_TITLE)).toBeNull();
  });
});
