import { describe, expect, it } from "vitest";
import { withoutFilters, withToggled } from "../../launcher/library/libraryParams";
import {
  browseQueryArgs,
  readBrowseChoices,
  translateDiscoverLinks,
  withPrice,
  withSearch,
  withSort,
} from "./browseParams";

const params = (query: string) => new URLSearchParams(query);
const argsOf = (query: string) => browseQueryArgs(readBrowseChoices(params(query)));

describe("reading the browse address", () => {
  it.each([
    ["", { sort: "new", q: "", price: null, genres: [], platforms: [] }],
    // Unknown sort and price, one unknown and one known genre, an unknown platform.
    [
      "sort=hottest&price=cheap&genre=Mystery&genre=RPG&platform=playstation",
      { sort: "new", q: "", price: null, genres: ["RPG"], platforms: [] },
    ],
    ["sort=price_asc&price=under20", { sort: "price_asc", q: "", price: "under20", genres: [], platforms: [] }],
    ["q=%20%20star%20%20", { sort: "new", q: "star", price: null, genres: [], platforms: [] }],
    // Genre names are matched exactly; repeats count once.
    [
      "genre=rpg&genre=Turn-Based%20Strategy&genre=Turn-Based%20Strategy",
      { sort: "new", q: "", price: null, genres: ["Turn-Based Strategy"], platforms: [] },
    ],
    [
      "platform=ios&platform=android&platform=linux&platform=mobile",
      { sort: "new", q: "", price: null, genres: [], platforms: ["ios", "android", "linux"] },
    ],
  ])("%s", (query, choices) => {
    expect(readBrowseChoices(params(query))).toEqual(choices);
  });
});

describe("backend arguments", () => {
  it.each([
    ["", { sort: "new" }],
    ["price=free", { freeOnly: true, sort: "new" }],
    ["price=under10&sort=alphabetical", { maxPrice: 1000, sort: "alphabetical" }],
    ["price=under20", { maxPrice: 2000, sort: "new" }],
    ["price=over50", { minPrice: 5000, sort: "new" }],
    [
      "price=discounted&genre=RPG&platform=windows",
      { onSale: true, genres: ["RPG"], platforms: ["windows"], sort: "new" },
    ],
    // A search of two characters or more replaces the sort.
    ["q=st&sort=price_desc", { search: "st" }],
    ["q=star&genre=Space", { genres: ["Space"], search: "star" }],
    // One character does not search: the sort is sent.
    ["q=s&sort=price_desc", { sort: "price_desc" }],
    ["q=%20s%20", { sort: "new" }],
    ["sort=bogus&price=bogus&genre=Nope&platform=switch", { sort: "new" }],
  ])("%s → %o", (query, args) => {
    expect(argsOf(query)).toEqual(args);
  });
});

describe("writing the browse address", () => {
  it.each([
    ["selecting New Release removes the sort", withSort(params("sort=upcoming&q=ab"), "new"), "q=ab"],
    ["another sort is written", withSort(params("q=ab"), "price_desc"), "q=ab&sort=price_desc"],
    ["search text is trimmed", withSearch(params("sort=upcoming"), "  star  "), "sort=upcoming&q=star"],
    ["empty search removes q", withSearch(params("q=star&sort=upcoming"), "   "), "sort=upcoming"],
    ["a price replaces the previous one", withPrice(params("price=free"), "over50"), "price=over50"],
    ["any price removes it", withPrice(params("price=free&q=ab"), null), "q=ab"],
    ["a genre toggles on", withToggled(params("genre=RPG"), "genre", "Space"), "genre=RPG&genre=Space"],
    ["a genre toggles off", withToggled(params("genre=RPG&genre=Space"), "genre", "RPG"), "genre=Space"],
    [
      "Clear all keeps the search and the sort",
      withoutFilters(params("q=star&sort=alphabetical&price=free&genre=RPG&genre=Space&platform=ios")),
      "q=star&sort=alphabetical",
    ],
  ])("%s", (_case, result, query) => {
    expect(result.toString()).toBe(params(query).toString());
  });
});

describe("the footer's Discover links", () => {
  it.each([
    ["tag=sale", "price=discounted"],
    ["tag=free", "price=free"],
    ["tag=upcoming", "sort=upcoming"],
    ["platform=mobile", "platform=android&platform=ios"],
    ["platform=windows&platform=mobile", "platform=windows&platform=android&platform=ios"],
    ["tag=sale&q=star", "q=star&price=discounted"],
    ["tag=unknown", ""],
  ])("%s → %s", (from, to) => {
    expect(translateDiscoverLinks(params(from))?.toString()).toBe(params(to).toString());
  });

  it("leaves addresses without them alone", () => {
    expect(translateDiscoverLinks(params("price=free&platform=ios"))).toBeNull();
  });
});
