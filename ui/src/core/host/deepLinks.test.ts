import { afterEach, describe, expect, it, vi } from "vitest";
import { markSocialSignInStarted, PENDING_SOCIAL_SIGN_IN_KEY } from "../auth/pendingSocialSignIn";
import { SESSION_TOKEN_KEY } from "../session/sessionToken";
import { handleDeepLink, SOCIAL_AUTH_EVENT, startDeepLinkIntake } from "./deepLinks";
import { installFakeHost } from "./testing/fakeHost";

function listenForSocialAuth() {
  const received: string[] = [];
  const listener = (event: Event) => received.push((event as CustomEvent).detail.sessionToken);
  window.addEventListener(SOCIAL_AUTH_EVENT, listener);
  return { received, stop: () => window.removeEventListener(SOCIAL_AUTH_EVENT, listener) };
}

describe("deep links", () => {
  afterEach(() => sessionStorage.clear());

  it("stores the token of an oauth-callback that a social sign-in started here waits for, and announces it", () => {
    installFakeHost({});
    markSocialSignInStarted();
    const social = listenForSocialAuth();
    handleDeepLink("talvo://oauth-callback?sessionToken=abc123");
    social.stop();
    expect(localStorage.getItem(SESSION_TOKEN_KEY)).toBe("abc123");
    expect(localStorage.getItem(PENDING_SOCIAL_SIGN_IN_KEY)).toBeNull();
    expect(social.received).toEqual(["abc123"]);
  });

  it("refuses an oauth-callback that no sign-in here asked for, with a log line that leaves the token out", () => {
    installFakeHost({});
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const social = listenForSocialAuth();
    handleDeepLink("talvo://oauth-callback?sessionToken=strangers-session");
    markSocialSignInStarted();
    handleDeepLink("talvo://oauth-callback?sessionToken=own-session");
    handleDeepLink("talvo://oauth-callback?sessionToken=second-link");
    social.stop();
    expect(social.received).toEqual(["own-session"]);
    expect(localStorage.getItem(SESSION_TOKEN_KEY)).toBe("own-session");
    expect(warn).toHaveBeenCalledTimes(2);
    expect(warn).toHaveBeenCalledWith(expect.stringMatching(/^\[deeplink\] oauth-callback refused/));
    expect(JSON.stringify(warn.mock.calls)).not.toMatch(/strangers-session|second-link/);
  });

  it("ignores an oauth-callback without a token, silently", () => {
    installFakeHost({});
    const info = vi.spyOn(console, "info");
    const social = listenForSocialAuth();
    handleDeepLink("talvo://oauth-callback?other=1");
    social.stop();
    expect(social.received).toEqual([]);
    expect(localStorage.getItem(SESSION_TOKEN_KEY)).toBeNull();
    expect(info).not.toHaveBeenCalled();
  });

  it("logs other talvo hosts and does nothing else", () => {
    const info = vi.spyOn(console, "info").mockImplementation(() => undefined);
    handleDeepLink("talvo://launch?return=http%3A%2F%2Flocalhost");
    expect(info).toHaveBeenCalledWith("[deeplink] received", "launch", { return: "http://localhost" });
  });

  it("drops unparseable addresses with a log line and other schemes without one", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const info = vi.spyOn(console, "info");
    handleDeepLink("not a url");
    handleDeepLink("https://oauth-callback/?sessionToken=x");
    expect(warn).toHaveBeenCalledWith("[deeplink] unparseable url", "not a url");
    expect(info).not.toHaveBeenCalled();
    expect(localStorage.getItem(SESSION_TOKEN_KEY)).toBeNull();
  });

  it("handles the starting links in order, then links that arrive later", async () => {
    const host = installFakeHost({
      "plugin:deep-link|get_current": () => ["talvo://oauth-callback?sessionToken=first"],
    });
    const social = listenForSocialAuth();
    markSocialSignInStarted();
    await startDeepLinkIntake();
    markSocialSignInStarted();
    host.emit("deep-link://new-url", ["talvo://oauth-callback?sessionToken=second"]);
    social.stop();
    expect(social.received).toEqual(["first", "second"]);
  });

  it("handles a starting link once per program run, though every page load is told it again", async () => {
    installFakeHost({ "plugin:deep-link|get_current": () => ["talvo://oauth-callback?sessionToken=refused-at-start"] });
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const social = listenForSocialAuth();
    await startDeepLinkIntake();
    // A later sign-in is waiting when the page reloads: the link it was refused before stays refused.
    markSocialSignInStarted();
    await startDeepLinkIntake();
    social.stop();
    expect(social.received).toEqual([]);
    expect(localStorage.getItem(PENDING_SOCIAL_SIGN_IN_KEY)).not.toBeNull();
  });
});
