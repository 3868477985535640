import { describe, expect, it } from "vitest";
import { availablePoints, formatPoints, formatTransactionDate, pageParams, signedAmount } from "./pointsRecords";

describe("available points", () => {
  it.each<[string, object, string]>([
    ["earned as text, redeemed as a number", { totalCpEarned: "1500", totalCpRedeemed: 200 }, "1,300P"],
    ["nothing redeemed yet", { totalCpEarned: 1500 }, "1,500P"],
    ["unreadable values count as 0", { totalCpEarned: "lots", totalCpRedeemed: null }, "0P"],
    ["an empty text counts as 0", { totalCpEarned: "", totalCpRedeemed: "25" }, "-25P"],
    ["large balances are grouped", { totalCpEarned: 200000, totalCpRedeemed: "0" }, "200,000P"],
  ])("%s", (_name, summary, shown) => {
    expect(formatPoints(availablePoints(summary), "en-US")).toBe(shown);
  });
});

describe("transaction amounts", () => {
  it.each([
    ["earned", "+ 250P"],
    ["rewarded", "+ 250P"],
    ["charged", "+ 250P"],
    ["used", "- 250P"],
    ["deducted", "- 250P"],
    ["refunded", "250"],
  ])("%s shows %s", (type, shown) => {
    expect(signedAmount({ amount: 250, type })).toBe(shown);
  });
});

describe("page and size from the address", () => {
  it.each([
    ["", 1, 20],
    ["?page=abc", 1, 20],
    ["?page=0&limit=0", 1, 20],
    ["?limit=5", 1, 5],
    ["?page=3&limit=10", 3, 10],
    ["?page=-2&limit=2.5", 1, 20],
    ["?page=2x", 1, 20],
  ])("%s reads page %s of %s", (query, page, limit) => {
    expect(pageParams(new URLSearchParams(query))).toEqual({ page, limit });
  });
});

it("dates read as year, short month and day in the user's locale", () => {
  expect(formatTransactionDate("2026-12-14T09:30:00.000Z", "en-US")).toBe("Dec 14, 2026");
  expect(formatTransactionDate("not a date", "en-US")).toBe("");
});
