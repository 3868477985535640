// @vitest-environment node
import { describe, expect, it } from "vitest";
import { columnCountFor, distributeToColumns, fadeInDelay } from "./masonry";

describe("masonry columns", () => {
  it.each([
    { width: 500, counts: { base: 1, md: 2, lg: 3 }, columns: 1 },
    { width: 768, counts: { base: 1, md: 2, lg: 3 }, columns: 2 },
    { width: 1023, counts: { base: 1, md: 2, lg: 3 }, columns: 2 },
    { width: 1024, counts: { base: 1, md: 2, lg: 3 }, columns: 3 },
    { width: 1400, counts: { base: 1, md: 2 }, columns: 2 },
    { width: 1400, counts: { base: 1 }, columns: 1 },
    { width: 800, counts: { base: 1, lg: 3 }, columns: 1 },
  ])("$width px with $counts gives $columns", ({ width, counts, columns }) => {
    expect(columnCountFor(width, counts)).toBe(columns);
  });

  it.each([
    { items: [0, 1, 2, 3, 4], columns: 2, expected: [[0, 2, 4], [1, 3]] },
    { items: [0, 1, 2, 3, 4], columns: 3, expected: [[0, 3], [1, 4], [2]] },
    { items: [0, 1], columns: 3, expected: [[0], [1], []] },
    { items: [0, 1, 2], columns: 1, expected: [[0, 1, 2]] },
  ])("spreads $items over $columns columns", ({ items, columns, expected }) => {
    expect(distributeToColumns(items, columns)).toEqual(expected);
  });

  it("starts each page's fade again from the first card", () => {
    expect([0, 1, 19, 20, 21].map((index) => fadeInDelay(index, 20))).toEqual([0, 0.04, 19 * 0.04, 0, 0.04]);
  });
});
