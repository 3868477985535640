// @vitest-environment node
import { describe, expect, it } from "vitest";
import { firstRevealed, revealMore } from "./revealedCount";

describe("revealed NFTs", () => {
  it.each([
    [0, 0, 0],
    [5, 5, 5],
    [45, 20, 40],
    [33, 20, 33],
  ])("of %d, first %d then %d", (total, first, second) => {
    expect(firstRevealed(total)).toBe(first);
    expect(revealMore(firstRevealed(total), total)).toBe(second);
  });
});
