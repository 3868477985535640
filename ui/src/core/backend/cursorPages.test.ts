// @vitest-environment node
import { describe, expect, it } from "vitest";
import { cursorFor, FIRST_PAGE_CURSORS, hasNextPage, recordPage } from "./cursorPages";

describe("cursor paging", () => {
  it("starts at null and learns each next page's cursor from a page that is not done", () => {
    let cursors = FIRST_PAGE_CURSORS;
    expect(cursorFor(cursors, 0)).toBeNull();
    expect(hasNextPage(cursors, 0)).toBe(false);

    cursors = recordPage(cursors, 0, { isDone: false, continueCursor: "c1" });
    expect(hasNextPage(cursors, 0)).toBe(true);
    expect(cursorFor(cursors, 1)).toBe("c1");

    cursors = recordPage(cursors, 1, { isDone: true, continueCursor: "end" });
    expect(hasNextPage(cursors, 1)).toBe(false);
  });

  it("forgets later cursors when an earlier page now continues elsewhere", () => {
    let cursors = recordPage(FIRST_PAGE_CURSORS, 0, { isDone: false, continueCursor: "c1" });
    cursors = recordPage(cursors, 1, { isDone: false, continueCursor: "c2" });
    cursors = recordPage(cursors, 0, { isDone: false, continueCursor: "c1b" });
    expect(cursors).toEqual([null, "c1b"]);
  });

  it("keeps the same list when nothing changed", () => {
    const cursors = recordPage(FIRST_PAGE_CURSORS, 0, { isDone: false, continueCursor: "c1" });
    expect(recordPage(cursors, 0, { isDone: false, continueCursor: "c1" })).toBe(cursors);
  });

  it("drops the later cursors when an earlier page turns out to be the last", () => {
    let cursors = recordPage(FIRST_PAGE_CURSORS, 0, { isDone: false, continueCursor: "c1" });
    cursors = recordPage(cursors, 1, { isDone: false, continueCursor: "c2" });
    cursors = recordPage(cursors, 0, { isDone: true, continueCursor: "end" });
    expect(cursors).toEqual([null]);
    expect(hasNextPage(cursors, 0)).toBe(false);
  });
});
