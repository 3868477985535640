import { describe, expect, it } from "vitest";
import { moveItem, splitForSubmit, type ComposerMedia } from "./composerMedia";

describe("composer media list", () => {
  it.each([
    { from: 0, to: 2, expected: ["b", "c", "a", "d"] },
    { from: 3, to: 0, expected: ["d", "a", "b", "c"] },
    { from: 1, to: 1, expected: ["a", "b", "c", "d"] },
    { from: 2, to: 9, expected: ["a", "b", "d", "c"] },
  ])("moves $from to $to", ({ from, to, expected }) => {
    expect(moveItem(["a", "b", "c", "d"], from, to)).toEqual(expected);
  });

  it("numbers every item by its place in the whole list", () => {
    const file = new File(["x"], "a.png", { type: "image/png" });
    const kept = (etag: string): ComposerMedia => ({
      key: etag,
      kind: "existing",
      media: { order: 9, url: "u", type: "image/png", etag, size: 1 },
    });
    const picked: ComposerMedia = { key: "n", kind: "new", file, previewUrl: null };
    expect(splitForSubmit([kept("e1"), picked, kept("e2")])).toEqual({
      newFiles: [{ file, order: 1 }],
      keepMedia: [
        { etag: "e1", order: 0 },
        { etag: "e2", order: 2 },
      ],
    });
  });
});
