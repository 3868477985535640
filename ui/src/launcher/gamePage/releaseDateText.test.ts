// @vitest-environment node
import { describe, expect, it } from "vitest";
import { releaseDateText } from "./releaseDateText";

describe("releaseDateText", () => {
  it.each([
    [undefined, "Unreleased"],
    ["", "Unreleased"],
    ["2025-03-01", "March 1, 2025"],
    ["2024-12-31", "December 31, 2024"],
    ["Q3 2026", "Q3 2026"],
    ["soon", "soon"],
  ])("%j → %s", (text, shown) => expect(releaseDateText(text, "en-US")).toBe(shown));
});
