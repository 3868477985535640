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
    const client = { connectionState: () => ({ isWebSocketConnected: connected }) as never };
    const stop = watchBackend(client);
    expect(connectionStore.getState().backend).toBe("online");

    connected = false;
    vi.advanceTimersByTime(BACKEND_GRACE_MS); // noticed at the first look, a second in
    expect(connectionStore.getState().backend).toBe("online");
    vi.advanceTimersByTime(1_000);
    expect(connectionStore.getState().backend).toBe("offline");

    connected = true;
    vi.advanceTimersByTime(1_000);
    expect(connectionStore.getState().backend).toBe("online");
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
