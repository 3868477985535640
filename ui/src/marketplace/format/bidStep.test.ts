// @vitest-environment node
import { describe, expect, it } from "vitest";
import { bidStep, sanitizePriceInput, stepDown, stepUp } from "./bidStep";

describe("bid step", () => {
  it.each([
    [0, 1],
    [99, 1],
    [99.9, 1],
    [100, 10],
    [999, 10],
    [1_000, 100],
    [9_999, 100],
    [10_000, 1_000],
    [1e12, 1e11],
    [9.99e12, 1e11],
    [1e13, 1e11],
    [5e15, 1e11],
  ])("at %d is %d", (value, step) => {
    expect(bidStep(value)).toBe(step);
  });

  it.each([
    [150, 160],
    [1_000, 1_100],
    [95, 96],
    [99, 100],
    [155, 170],
    [0, 1],
  ])("+ moves %d to %d", (from, to) => {
    expect(stepUp(from)).toBe(to);
  });

  it.each([
    [160, 150],
    [1_000, 900],
    [100, 90],
    [1, 0],
    [0, 0],
  ])("− moves %d to %d", (from, to) => {
    expect(stepDown(from)).toBe(to);
  });
});

describe("typed price", () => {
  it.each([
    ["1.5", "15", null],
    ["15", "15", null],
    ["-3", "0", null],
    ["", "", null],
    ["007", "7", null],
    ["100000000", "100000000", null],
    ["100000001", "100000000", "The price cannot exceed 100000000 TALVO"],
    ["12abc", "12", null],
  ])("%j keeps %j", (typed, value, notice) => {
    expect(sanitizePriceInput(typed)).toEqual({ value, notice });
  });
});
