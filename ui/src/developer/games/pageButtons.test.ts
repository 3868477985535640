import { expect, it } from "vitest";
import { pageButtons } from "./pageButtons";

/** Buttons as text: 1-based page numbers and the gaps. */
const shown = (current: number, known: number, more: boolean) =>
  pageButtons(current, known, more)
    .map((button) => ("page" in button ? String(button.page + 1) : "…"))
    .join(" ");

it.each([
  [0, 1, false, "1"],
  [0, 1, true, "1 …"],
  [3, 7, false, "1 2 3 4 5 6 7"],
  [0, 9, false, "1 2 … 9"],
  [4, 9, false, "1 … 4 5 6 … 9"],
  [2, 9, false, "1 2 3 4 … 9"],
  [8, 9, true, "1 … 8 9 …"],
  [6, 9, false, "1 … 6 7 8 9"],
])("page %i of %i known (more: %s) → %s", (current, known, more, text) =>
  expect(shown(current, known, more)).toBe(text),
);
