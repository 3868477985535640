// @vitest-environment node
import { describe, expect, it } from "vitest";
import { pageButtons, pageFromQuery } from "./pageButtons";

describe("page buttons", () => {
  it.each<[number, number, ReturnType<typeof pageButtons>]>([
    [1, 1, []],
    [1, 2, [1, 2]],
    [4, 7, [1, 2, 3, 4, 5, 6, 7]],
    [5, 8, [1, "ellipsis-start", 4, 5, 6, "ellipsis-end", 8]],
    [2, 8, [1, 2, 3, "ellipsis-end", 8]],
    [1, 8, [1, 2, "ellipsis-end", 8]],
    [8, 8, [1, "ellipsis-start", 7, 8]],
    [3, 8, [1, 2, 3, 4, "ellipsis-end", 8]],
  ])("page %d of %d", (page, last, expected) => {
    expect(pageButtons(page, last)).toEqual(expected);
  });

  it.each([
    [null, 1],
    ["3", 3],
    ["0", 1],
    ["-2", 1],
    ["2.5", 1],
    ["abc", 1],
  ])("query %j reads as page %d", (query, page) => {
    expect(pageFromQuery(query)).toBe(page);
  });
});
