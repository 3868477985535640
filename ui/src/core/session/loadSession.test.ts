import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeHost } from "../host/testing/fakeHost";
import type { SessionUserRecord } from "./sessionUser";
import { loadSession } from "./loadSession";
import { sessionStore } from "./sessionStore";
import { SESSION_TOKEN_KEY } from "./sessionToken";

const RECORD: SessionUserRecord = {
  betterAuthUserId: "auth-1",
  email: "ann@example.test",
  profile: {
    _id: "profile-1",
    nickname: null,
    avatarUrl: "http://site.test/storage/o/a.png",
    walletAddress: null,
    identifier: "ann",
    role: "developer",
    nicknameChangedAt: null,
  },
};

const backendAnswering = (answer: () => unknown) => ({ query: vi.fn(async () => answer()) }) as never;

describe("session load", () => {
  afterEach(() => sessionStore.setState({ user: null, sessionToken: null, isAuthenticated: false, isInitialized: false }));

  it("builds the user from the backend's record, leaving null fields absent", async () => {
    await loadSession("tok", backendAnswering(() => RECORD));
    const state = sessionStore.getState();
    expect(state.user).toEqual({
      uid: "auth-1",
      email: "ann@example.test",
      convexId: "profile-1",
      identifier: "ann",
      role: "developer",
      avatarUrl: "http://site.test/storage/o/a.png",
    });
    expect(state).toMatchObject({ sessionToken: "tok", isAuthenticated: true, isInitialized: true, isLoading: false });
  });

  it("inside the host, rewrites the token after a load and removes it when the backend knows no session", async () => {
    installFakeHost({});
    await loadSession("tok", backendAnswering(() => RECORD));
    expect(localStorage.getItem(SESSION_TOKEN_KEY)).toBe("tok");

    await loadSession("tok", backendAnswering(() => null));
    expect(localStorage.getItem(SESSION_TOKEN_KEY)).toBeNull();
    expect(sessionStore.getState()).toMatchObject({ user: null, isAuthenticated: false, isInitialized: true });
  });

  it("logs a failing load and resets", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    await loadSession(
      "tok",
      backendAnswering(() => {
        throw new Error("offline");
      }),
    );
    expect(error).toHaveBeenCalledWith("[Auth] session init error:", expect.any(Error));
    expect(sessionStore.getState()).toMatchObject({ user: null, isInitialized: true });
  });
});
