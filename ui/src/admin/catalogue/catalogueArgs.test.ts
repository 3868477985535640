// @vitest-environment node
import { describe, expect, it } from "vitest";
import { catalogueArgs, INITIAL_CHOICES, sortApplies, type CatalogueChoices } from "./catalogueArgs";

const choices = (changes: Partial<CatalogueChoices>): CatalogueChoices => ({ ...INITIAL_CHOICES, ...changes });

describe("catalogue arguments", () => {
  it.each([
    { name: "nothing chosen sends nothing", given: {}, args: {} },
    { name: "status All never sends the sort", given: { sort: "price_desc" as const }, args: {} },
    {
      name: "a status sends itself and the sort",
      given: { status: "draft" as const, sort: "price_asc" as const },
      args: { status: "draft", sort: "price_asc" },
    },
    {
      name: "a one-character search is sent and keeps the sort",
      given: { search: " a ", status: "approved" as const, sort: "alphabetical" as const },
      args: { search: "a", status: "approved", sort: "alphabetical" },
    },
    {
      name: "from two characters on the sort is dropped",
      given: { search: "  or ", status: "approved" as const, sort: "alphabetical" as const },
      args: { search: "or", status: "approved" },
    },
    { name: "a blank search is not sent", given: { search: "   ", status: "rejected" as const }, args: { status: "rejected", sort: "new" } },
    {
      name: "genres and platforms are sent when chosen",
      given: { genres: ["RPG", "Puzzle"], platforms: ["macos"] },
      args: { genres: ["RPG", "Puzzle"], platforms: ["macos"] },
    },
  ])("$name", ({ given, args }) => {
    expect(catalogueArgs(choices(given))).toEqual(args);
  });

  it.each([
    { search: "", status: "all" as const, applies: false },
    { search: "", status: "pending_review" as const, applies: true },
    { search: "x", status: "draft" as const, applies: true },
    { search: " xy", status: "draft" as const, applies: false },
  ])("the sort menu is enabled for search “$search” and status $status: $applies", ({ search, status, applies }) => {
    expect(sortApplies({ search, status })).toBe(applies);
  });
});
