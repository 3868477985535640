// @vitest-environment node
import { describe, expect, it } from "vitest";
import { limitInBytesPerSecond, parseDownloadLimit } from "./downloadLimit";

describe("parseDownloadLimit", () => {
  it.each([
    ["5", 5],
    [" 2.5 ", 2.5],
    ["2,5", 2.5],
    [".5", 0.5],
    ["0.1", 0.1],
    ["10000", 10_000],
  ])("accepts %j as %s MB/s", (text, value) => {
    expect(parseDownloadLimit(text)).toEqual({ ok: true, megabytesPerSecond: value });
  });

  it.each([
    ["", "Enter a number of MB/s, such as 5 or 2.5."],
    ["fast", "Enter a number of MB/s, such as 5 or 2.5."],
    ["-3", "Enter a number of MB/s, such as 5 or 2.5."],
    ["1e3", "Enter a number of MB/s, such as 5 or 2.5."],
    ["Infinity", "Enter a number of MB/s, such as 5 or 2.5."],
    ["0", "Enter a limit between 0.1 and 10000 MB/s."],
    ["0.05", "Enter a limit between 0.1 and 10000 MB/s."],
    ["10001", "Enter a limit between 0.1 and 10000 MB/s."],
  ])("refuses %j", (text, error) => {
    expect(parseDownloadLimit(text)).toEqual({ ok: false, error });
  });
});

describe("limitInBytesPerSecond", () => {
  it.each([
    [null, null],
    [5, 5_000_000],
    [2.5, 2_500_000],
    [0.1, 100_000],
  ])("%s MB/s → %s bytes/s", (megabytes, bytes) => {
    expect(limitInBytesPerSecond(megabytes)).toBe(bytes);
  });
});
