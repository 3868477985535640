import { describe, expect, it, vi } from "vitest";
import type { AuthClient } from "./authClient";
import { PENDING_SOCIAL_SIGN_IN_KEY } from "./pendingSocialSignIn";
import { startSocialSignIn } from "./socialSignIn";

const serviceAnswering = (answer: unknown) => ({ signIn: { social: vi.fn(async () => answer) } }) as unknown as AuthClient;
const pending = () => localStorage.getItem(PENDING_SOCIAL_SIGN_IN_KEY);

describe("social sign-in inside the host", () => {
  it("marks the sign-in as waiting for its link before the browser opens the provider", async () => {
    const client = serviceAnswering({ data: { url: "https://provider.test/authorize?x=1" }, error: null });
    const pendingWhenOpened: (string | null)[] = [];
    const openExternal = vi.fn(() => void pendingWhenOpened.push(pending()));
    await startSocialSignIn({ provider: "google", inHost: true, authBaseUrl: "http://site.test/", openExternal, client });
    expect(openExternal).toHaveBeenCalledWith("https://provider.test/authorize?x=1");
    expect(pendingWhenOpened).toEqual([expect.stringMatching(/^\d+$/)]);
    expect(client.signIn.social).toHaveBeenCalledWith(
      expect.objectContaining({ callbackURL: "http://site.test/oauth/desktop-complete", disableRedirect: true }),
    );
  });

  it.each([
    { case: "the service refuses", answer: { data: null, error: { message: "Google is not configured" } }, message: "Google is not configured" },
    { case: "the service names no address", answer: { data: {}, error: null }, message: "Could not start social sign-in" },
  ])("leaves nothing waiting when $case", async ({ answer, message }) => {
    const openExternal = vi.fn();
    await expect(
      startSocialSignIn({ provider: "google", inHost: true, authBaseUrl: "http://site.test", openExternal, client: serviceAnswering(answer) }),
    ).rejects.toThrow(message);
    expect(openExternal).not.toHaveBeenCalled();
    expect(pending()).toBeNull();
  });

  it("takes the mark back when the browser cannot be opened", async () => {
    const openExternal = vi.fn(async () => {
      throw new Error("no browser");
    });
    const client = serviceAnswering({ data: { url: "https://provider.test/authorize" }, error: null });
    await expect(startSocialSignIn({ provider: "apple", inHost: true, authBaseUrl: "http://site.test", openExternal, client })).rejects.toThrow("no browser");
    expect(pending()).toBeNull();
  });
});
