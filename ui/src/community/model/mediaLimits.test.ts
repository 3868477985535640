// @vitest-environment node
import { describe, expect, it } from "vitest";
import { MAX_MEDIA_BYTES, takeDroppedFiles } from "./mediaLimits";

const file = (name: string, size = 10, type = "image/png") => ({ name, size, type });
const files = (count: number) => Array.from({ length: count }, (_, index) => file(`f${index}.png`));

describe("media drop", () => {
  it.each([
    { dropped: 12, present: 0, taken: 10 },
    { dropped: 3, present: 9, taken: 1 },
    { dropped: 2, present: 10, taken: 0 },
    { dropped: 2, present: 3, taken: 2 },
  ])("dropping $dropped files with $present present takes $taken", ({ dropped, present, taken }) => {
    const result = takeDroppedFiles(files(dropped), present);
    expect(result.error).toBeUndefined();
    expect(result.taken.map((f) => f.name)).toEqual(files(dropped).slice(0, taken).map((f) => f.name));
  });

  it.each([
    { big: file("big.png", MAX_MEDIA_BYTES + 1), error: '"big.png" exceeds the 20 MB image limit.' },
    { big: file("anim.gif", MAX_MEDIA_BYTES + 1, ""), error: '"anim.gif" exceeds the 20 MB image limit.' },
    { big: file("clip.mp4", MAX_MEDIA_BYTES + 1, "video/mp4"), error: '"clip.mp4" exceeds the 20 MB video/audio limit.' },
    { big: file("song.mp3", MAX_MEDIA_BYTES + 1, "audio/mpeg"), error: '"song.mp3" exceeds the 20 MB video/audio limit.' },
  ])("refuses the whole drop for $big.name", ({ big, error }) => {
    expect(takeDroppedFiles([file("ok.png"), big], 0)).toEqual({ taken: [], error });
  });

  it("accepts a file of exactly 20 MB and ignores a large file beyond the free slots", () => {
    expect(takeDroppedFiles([file("edge.png", MAX_MEDIA_BYTES)], 0).taken).toHaveLength(1);
    expect(takeDroppedFiles([file("a.png"), file("big.png", MAX_MEDIA_BYTES + 1)], 9).taken).toHaveLength(1);
  });
});
