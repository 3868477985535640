// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  libraryQueryArgs,
  matchingGenres,
  readLibraryChoices,
  sortOptionsFor,
  withoutFilters,
  withSort,
  withToggled,
  withView,
} from "./libraryParams";

const params = (text: string) => new URLSearchParams(text);

describe("readLibraryChoices", () => {
  it.each([
    ["", true, { sort: "purchased", genres: [], platforms: [], view: "grid" }],
    ["order=alpha_desc&view=list", false, { sort: "alpha_desc", genres: [], platforms: [], view: "list" }],
    ["order=playtime", true, { sort: "playtime", genres: [], platforms: [], view: "grid" }],
    // Host-only sorts fall back in a browser.
    ["order=playtime", false, { sort: "purchased", genres: [], platforms: [], view: "grid" }],
    ["order=recentlyPlayed", false, { sort: "purchased", genres: [], platforms: [], view: "grid" }],
    ["order=nonsense&view=tiles", true, { sort: "purchased", genres: [], platforms: [], view: "grid" }],
    [
      "genre=RPG&genre=Indie&genre=Cooking&genre=RPG&platform=linux&platform=amiga",
      true,
      { sort: "purchased", genres: ["RPG", "Indie"], platforms: ["linux"], view: "grid" },
    ],
  ] as const)("%j (in host: %s)", (text, insideHost, expected) => {
    expect(readLibraryChoices(params(text), insideHost)).toEqual(expected);
  });
});

describe("address changes", () => {
  it("removes the default sort and the grid view from the address", () => {
    expect(withSort(params("order=playtime&view=list"), "purchased").toString()).toBe("view=list");
    expect(withSort(params(""), "alpha_asc").toString()).toBe("order=alpha_asc");
    expect(withView(params("view=list&order=playtime"), "grid").toString()).toBe("order=playtime");
    expect(withView(params(""), "list").toString()).toBe("view=list");
  });

  it("toggles repeatable filters and clears genre, platform and price together", () => {
    const once = withToggled(params("genre=RPG"), "genre", "Indie");
    expect(once.getAll("genre")).toEqual(["RPG", "Indie"]);
    expect(withToggled(once, "genre", "RPG").getAll("genre")).toEqual(["Indie"]);
    expect(withoutFilters(params("genre=RPG&platform=ios&price=free&order=alpha_asc&view=list")).toString()).toBe(
      "order=alpha_asc&view=list",
    );
  });
});

describe("library query and menus", () => {
  it("sends filters only when chosen", () => {
    expect(libraryQueryArgs({ sort: "purchased", genres: [], platforms: [], view: "grid" })).toEqual({ sort: "purchased" });
    expect(libraryQueryArgs({ sort: "playtime", genres: ["RPG"], platforms: ["linux"], view: "list" })).toEqual({
      sort: "playtime",
      genres: ["RPG"],
      platforms: ["linux"],
    });
  });

  it("offers the play-based sorts only inside the host", () => {
    expect(sortOptionsFor(false).map((option) => option.label)).toEqual([
      "Recently purchased",
      "Alphabetical: A–Z",
      "Alphabetical: Z–A",
    ]);
    expect(sortOptionsFor(true)).toHaveLength(5);
  });

  it("narrows genres by a case-insensitive substring", () => {
    expect(matchingGenres("  turn ")).toEqual(["Turn-Based", "Turn-Based Strategy"]);
    expect(matchingGenres("RPG")).toEqual(["RPG"]);
    expect(matchingGenres("zzz")).toEqual([]);
    expect(matchingGenres("")).toHaveLength(40);
  });
});
