import { describe, expect, it } from "vitest";
import {
  markSocialSignInStarted,
  PENDING_SOCIAL_SIGN_IN_KEY,
  SOCIAL_SIGN_IN_WINDOW_MS,
  takePendingSocialSignIn,
} from "./pendingSocialSignIn";

const NOW = Date.UTC(2026, 11, 15, 12, 0, 0);
const MINUTE = 60 * 1000;

describe("a link completing a social sign-in", () => {
  it.each([
    { case: "nothing pending", stored: null, accepted: false },
    { case: "started a minute ago", stored: String(NOW - MINUTE), accepted: true },
    { case: "started exactly ten minutes ago", stored: String(NOW - SOCIAL_SIGN_IN_WINDOW_MS), accepted: true },
    { case: "started more than ten minutes ago", stored: String(NOW - SOCIAL_SIGN_IN_WINDOW_MS - 1), accepted: false },
    { case: "a start time in the future", stored: String(NOW + MINUTE), accepted: false },
    { case: "a malformed mark", stored: "yesterday", accepted: false },
    { case: "an empty mark", stored: "", accepted: false },
  ])("$case: accepted $accepted, and nothing stays pending", ({ stored, accepted }) => {
    if (stored !== null) localStorage.setItem(PENDING_SOCIAL_SIGN_IN_KEY, stored);
    expect(takePendingSocialSignIn(localStorage, NOW)).toBe(accepted);
    expect(localStorage.getItem(PENDING_SOCIAL_SIGN_IN_KEY)).toBeNull();
  });

  it("lets one link through per started sign-in", () => {
    markSocialSignInStarted(localStorage, NOW - MINUTE);
    expect(takePendingSocialSignIn(localStorage, NOW)).toBe(true);
    expect(takePendingSocialSignIn(localStorage, NOW)).toBe(false);
    markSocialSignInStarted(localStorage, NOW);
    expect(takePendingSocialSignIn(localStorage, NOW + MINUTE)).toBe(true);
  });
});
