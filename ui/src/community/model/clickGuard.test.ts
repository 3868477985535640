// @vitest-environment node
import { describe, expect, it } from "vitest";
import { acceptClick } from "./clickGuard";

describe("like click guard", () => {
  it.each([
    { clicks: [0], accepted: [true] },
    { clicks: [0, 1999], accepted: [true, false] },
    { clicks: [0, 2000], accepted: [true, true] },
    // Ignored clicks do not restart the clock.
    { clicks: [0, 1500, 2100], accepted: [true, false, true] },
    { clicks: [1000, 2999, 3000, 4999, 5000], accepted: [true, false, true, false, true] },
  ])("clicks at $clicks ms", ({ clicks, accepted }) => {
    const clock = { lastAccepted: null };
    expect(clicks.map((at) => acceptClick(clock, at))).toEqual(accepted);
  });
});
