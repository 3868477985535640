// @vitest-environment node
import { describe, expect, it } from "vitest";
import { compactCount } from "./compactCount";

describe("compact member counts", () => {
  it.each([
    [0, "0"],
    [999, "999"],
    [1000, "1k"],
    [1250, "1.3k"],
    [999_949, "999.9k"],
    [1_000_000, "1M"],
    [2_450_000, "2.5M"],
  ])("%d → %s", (count, text) => {
    expect(compactCount(count)).toBe(text);
  });
});
