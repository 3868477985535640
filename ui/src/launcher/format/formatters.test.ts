// @vitest-environment node
import { describe, expect, it } from "vitest";
import { formatBytes, formatPlayTime, formatPrice, formatRelativeDay } from "./formatters";

describe("formatPrice", () => {
  it.each([
    [0, "Free"],
    [1999, "$19.99"],
    [5, "$0.05"],
    [100, "$1.00"],
    [123456, "$1234.56"],
  ])("%i cents → %s", (cents, text) => expect(formatPrice(cents)).toBe(text));
});

describe("formatBytes", () => {
  it.each([
    [0, "0 B"],
    [-5, "0 B"],
    [Number.NaN, "0 B"],
    [512, "512 B"],
    [1023, "1023 B"],
    [1024, "1.0 KB"],
    [1536, "1.5 KB"],
    [1024 ** 2 - 1, "1024.0 KB"],
    [1073741824, "1.0 GB"],
    [5 * 1024 ** 4, "5.0 TB"],
    // Nothing above terabytes: the value keeps growing in TB.
    [2048 * 1024 ** 4, "2048.0 TB"],
  ])("%d bytes → %s", (bytes, text) => expect(formatBytes(bytes)).toBe(text));
});

describe("formatPlayTime", () => {
  it.each([
    [0, "0 min"],
    [59, "0 min"],
    [60, "1 min"],
    [300, "5 min"],
    [3599, "59 min"],
    [3600, "1.0 hrs"],
    [5400, "1.5 hrs"],
    [35999, "10.0 hrs"],
    [36000, "10 hrs"],
    [45000, "13 hrs"],
  ])("%i s → %s", (seconds, text) => expect(formatPlayTime(seconds)).toBe(text));
});

describe("formatRelativeDay", () => {
  const now = Date.UTC(2025, 5, 30, 12, 0, 0);
  const DAY = 86_400_000;
  it.each([
    [now + DAY, "Today"],
    [now, "Today"],
    [now - DAY + 1, "Today"],
    [now - DAY, "Yesterday"],
    [now - 2 * DAY, "2 days ago"],
    [now - 6 * DAY, "6 days ago"],
    [now - 7 * DAY, "1w ago"],
    [now - 29 * DAY, "4w ago"],
  ])("%i → %s", (time, text) => expect(formatRelativeDay(time, now)).toBe(text));

  it("shows the date in the user's locale from 30 days on", () => {
    const time = now - 30 * DAY;
    expect(formatRelativeDay(time, now)).toBe(new Date(time).toLocaleDateString());
  });
});
