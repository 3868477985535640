import { describe, expect, it } from "vitest";
import { centsFromInput, tokensFromInput } from "./money";
import { emptyListing, listingFromValues, listingSchema, valuesFromListing, type ListingValues } from "./listingValues";
import { slugFromTitle } from "./slug";
import { addWord } from "./wordList";

const filled = (): ListingValues => ({
  ...emptyListing(),
  title: "My Cool Game!",
  slug: "my-cool-game",
  shortDescription: "Short",
  description: "Long",
  developer: "Studio",
  publisher: "Publisher",
  price: "$14.99",
  platforms: { windows: true, macos: false, android: false, ios: false },
});

/** The field paths the schema complains about, with their messages. */
function problems(values: ListingValues): Record<string, string> {
  const result = listingSchema.safeParse(values);
  if (result.success) return {};
  return Object.fromEntries(result.error.issues.map((issue) => [issue.path.join("."), issue.message]));
}

describe("listing validation", () => {
  it.each<[string, Partial<ListingValues>, Record<string, string>]>([
    ["a complete listing", {}, {}],
    ["a blank title", { title: "   " }, { title: "Required" }],
    ["upper-case slug", { slug: "My-Game" }, { slug: "Lowercase letters, numbers, and hyphens only" }],
    ["slug with a space", { slug: "my game" }, { slug: "Lowercase letters, numbers, and hyphens only" }],
    ["missing price", { price: "" }, { price: "Required" }],
    [
      "no platform",
      { platforms: { windows: false, macos: false, android: false, ios: false } },
      { platforms: "At least one platform must be selected" },
    ],
    ["blank developer and publisher", { developer: "", publisher: " " }, { developer: "Required", publisher: "Required" }],
  ])("%s", (_, change, expected) => {
    expect(problems({ ...filled(), ...change })).toEqual(expected);
  });
});

it.each([
  ["My Cool Game!", "my-cool-game"],
  ["  Space   Rangers -- II ", "space-rangers-ii"],
  ["Café Ünïcode", "caf-ncode"],
])("title %j suggests slug %j", (title, slug) => expect(slugFromTitle(title)).toBe(slug));

it.each([
  ["$14.99", 1499],
  ["14.999", 1500],
  ["abc", 0],
  ["", 0],
  ["-5", 500],
  ["1,000", 100000],
])("price %j → %i cents", (typed, cents) => expect(centsFromInput(typed)).toBe(cents));

it.each([
  ["", undefined],
  ["  ", undefined],
  ["12.5", 12.5],
  ["ten", undefined],
])("token price %j → %s", (typed, tokens) => expect(tokensFromInput(typed)).toBe(tokens));

it("adds trimmed words once and ignores empty ones", () => {
  expect(addWord(["rpg"], " pixel ")).toEqual(["rpg", "pixel"]);
  expect(addWord(["rpg"], "rpg")).toEqual(["rpg"]);
  expect(addWord(["rpg"], "  ")).toEqual(["rpg"]);
});

describe("listing sent to the backend", () => {
  it("leaves blank optional texts, prices and empty language lists out", () => {
    const listing = listingFromValues(filled());
    expect(listing).toEqual({
      title: "My Cool Game!",
      slug: "my-cool-game",
      shortDescription: "Short",
      description: "Long",
      developer: "Studio",
      publisher: "Publisher",
      genres: [],
      tags: [],
      releaseStatus: "released",
      earlyAccess: false,
      price: 1499,
      platforms: { windows: true, macos: false, android: false, ios: false },
    });
  });

  it("sends requirements only for selected platforms with a minimum OS or processor", () => {
    const values = filled();
    values.platforms = { windows: true, macos: true, android: false, ios: false };
    values.requirements.windows.minimum = { ...values.requirements.windows.minimum, os: "Windows 10", memory: "8 GB" };
    values.requirements.windows.recommended = { ...values.requirements.windows.recommended, processor: "i7" };
    values.requirements.macos.minimum = { ...values.requirements.macos.minimum, memory: "8 GB" };
    values.requirements.android.minimum = { ...values.requirements.android.minimum, os: "Android 12" };
    values.audioLanguages = ["English"];
    values.originalPrice = "19.99";
    values.talvoPrice = "25";
    values.androidUrl = "https://play.example/app";
    const listing = listingFromValues(values);
    expect(listing.systemRequirements).toEqual({
      windows: { minimum: { os: "Windows 10", processor: "", memory: "8 GB", graphics: "", storage: "" } },
    });
    expect(listing.languages).toEqual({ audio: ["English"], text: [] });
    expect(listing.originalPrice).toBe(1999);
    expect(listing.talvoPrice).toBe(25);
    expect(listing.platforms.androidUrl).toBeUndefined();
  });

  it("reads a stored listing back into the same listing", () => {
    const values = filled();
    values.platforms.android = true;
    values.androidUrl = "https://play.example/app";
    values.requirements.windows.minimum.os = "Windows 10";
    values.requirements.windows.recommended.os = "Windows 11";
    values.requirements.windows.recommended.additionalNotes = "SSD";
    values.contentRating = "12";
    values.textLanguages = ["German"];
    const listing = listingFromValues(values);
    expect(listingFromValues(valuesFromListing(listing))).toEqual(listing);
  });
});
