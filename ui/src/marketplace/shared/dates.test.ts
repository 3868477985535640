// @vitest-environment node
import { describe, expect, it } from "vitest";
import { bidTime, endsText, serviceDate } from "./dates";

describe("service times", () => {
  it.each([
    [1_700_000_000, 1_700_000_000_000],
    [1_700_000_000_000, 1_700_000_000_000],
    ["1700000000", 1_700_000_000_000],
    ["2023-11-14T22:13:20.000Z", 1_700_000_000_000],
  ])("%j is read", (value, ms) => {
    expect(serviceDate(value)?.getTime()).toBe(ms);
  });

  it.each([null, undefined, "", "soon"])("%j is no time", (value) => {
    expect(serviceDate(value)).toBeNull();
  });

  it("says whether an auction ends or ended", () => {
    const now = new Date("2026-01-10T12:00:00Z");
    expect(endsText(now.getTime() / 1000 + 2 * 86400, now)).toMatch(/^Ends in/);
    expect(endsText(now.getTime() / 1000 - 3600, now)).toMatch(/^Ended .* ago$/);
  });

  it("shows the time of day for a recent bid and the date for an old one", () => {
    const now = new Date("2026-01-10T12:00:00");
    expect(bidTime(new Date("2026-01-10T09:30:05").getTime(), now)).toBe("09:30:05");
    expect(bidTime(new Date("2026-01-08T09:30:05").getTime(), now)).toBe("Jan 8, 2026");
  });
});
