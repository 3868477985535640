// @vitest-environment node
import { describe, expect, it } from "vitest";
import { normalizeFeedPost, visiblePreviews } from "./normalizeFeedPost";
import type { RawFeedPost } from "./postTypes";

const base: RawFeedPost = {
  id: "p1",
  author: { id: "u1", nickname: "nora" },
  createdAt: 1,
  statistics: { likeCount: 0, commentCount: 0 },
};
const preview = { url: "https://example.test", title: "Example" };

describe("feed item normalisation", () => {
  it.each([
    { name: "absent previews", input: {}, ogData: [] },
    { name: "null previews", input: { ogData: null }, ogData: [] },
    { name: "a single preview", input: { ogData: preview }, ogData: [preview] },
    { name: "a list of previews", input: { ogData: [preview, preview] }, ogData: [preview, preview] },
  ])("turns $name into a list", ({ input, ogData }) => {
    expect(normalizeFeedPost({ ...base, ...input }).ogData).toEqual(ogData);
  });

  it.each([
    {
      name: "takes id and name from the club object",
      input: { club: { id: "c1", name: "Club", category: "13" } },
      expected: { clubId: "c1", clubName: "Club", club: { id: "c1", name: "Club", category: "13" } },
    },
    {
      name: "prefers the item's own id and name",
      input: { clubId: "c2", clubName: "Own", club: { id: "c1", name: "Club", category: "13" } },
      expected: { clubId: "c2", clubName: "Own", club: { id: "c1", name: "Club", category: "13" } },
    },
    {
      name: "makes a club object from id and name",
      input: { clubId: "c3", clubName: "Made" },
      expected: { clubId: "c3", clubName: "Made", club: { id: "c3", name: "Made", category: "", clubAvatarUrl: undefined } },
    },
    {
      name: "makes no club from an id alone",
      input: { clubId: "c4" },
      expected: { clubId: "c4", clubName: undefined, club: undefined },
    },
  ])("$name", ({ input, expected }) => {
    const { clubId, clubName, club } = normalizeFeedPost({ ...base, ...input });
    expect({ clubId, clubName, club }).toEqual(expected);
  });

  it("keeps only previews with an address or a title", () => {
    const kept = visiblePreviews([
      { url: "", title: "Titled" },
      { url: "https://a.test" },
      { url: "", title: null, description: "only words" },
    ]);
    expect(kept.map((p) => p.title ?? p.url)).toEqual(["Titled", "https://a.test"]);
  });
});
