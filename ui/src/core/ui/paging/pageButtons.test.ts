import { describe, expect, it } from "vitest";
import { pageButtons } from "./pageButtons";

/** Buttons as text: 1-based page numbers and "···" for gaps. */
const shown = (known: number, current: number, more: boolean) =>
  pageButtons(known, current, more)
    .map((button) => (button.kind === "page" ? String(button.page + 1) : "···"))
    .join(" ");

describe("page buttons", () => {
  it.each([
    { known: 1, current: 0, more: false, expected: "1" },
    { known: 2, current: 0, more: true, expected: "1 2 ···" },
    { known: 7, current: 3, more: false, expected: "1 2 3 4 5 6 7" },
    { known: 8, current: 0, more: false, expected: "1 2 ··· 8" },
    { known: 8, current: 2, more: false, expected: "1 2 3 4 ··· 8" },
    { known: 8, current: 3, more: false, expected: "1 ··· 3 4 5 ··· 8" },
    { known: 8, current: 5, more: true, expected: "1 ··· 5 6 7 8 ···" },
    { known: 8, current: 7, more: true, expected: "1 ··· 7 8 ···" },
    { known: 12, current: 6, more: true, expected: "1 ··· 6 7 8 ··· 12 ···" },
  ])("$known known pages, on page $current: $expected", ({ known, current, more, expected }) => {
    expect(shown(known, current, more)).toBe(expected);
  });
});
