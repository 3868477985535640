// @vitest-environment node
import { describe, expect, it } from "vitest";
import { longRelativeTime, shortRelativeTime } from "./relativeTime";

const now = Date.UTC(2026, 5, 15, 12, 0, 0);

describe("relative time", () => {
  it.each([
    { ago: 0, text: "Just now" },
    { ago: 59_999, text: "Just now" },
    { ago: 60_000, text: "1m" },
    { ago: 59 * 60_000 + 59_999, text: "59m" },
    { ago: 3_600_000, text: "1h" },
    { ago: 23 * 3_600_000 + 3_599_999, text: "23h" },
  ])("$ago ms ago reads $text in both forms", ({ ago, text }) => {
    expect(shortRelativeTime(now - ago, now)).toBe(text);
    expect(longRelativeTime(now - ago, now)).toBe(text);
  });

  it("shows the date after a day, and the long form adds the time", () => {
    const then = now - 86_400_000;
    expect(shortRelativeTime(then, now)).toBe(new Date(then).toLocaleDateString());
    const long = longRelativeTime(then, now);
    expect(long).toContain("2026");
    expect(long).not.toBe(shortRelativeTime(then, now));
  });
});
