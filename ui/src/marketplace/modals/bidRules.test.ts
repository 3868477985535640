// @vitest-environment node
import { describe, expect, it } from "vitest";
import { bidError, initialBid } from "./bidRules";

const wei = (tokens: string) => `${tokens}000000000000000000`;

describe("bid rules", () => {
  it.each([
    [wei("100"), "100"],
    ["100500000000000000000", "101"],
    ["0", "0"],
  ])("starts a starting bid of %s wei at %s", (startingBid, price) => {
    expect(initialBid({ startingBid })).toBe(price);
  });

  it.each([
    [{ startingBid: wei("100"), highestBid: "0" }, "100", "Bid must be higher than 100 TALVO"],
    [{ startingBid: wei("100"), highestBid: "0" }, "101", null],
    [{ startingBid: wei("100"), highestBid: wei("150") }, "150", "Bid must be higher than 150 TALVO"],
    [{ startingBid: wei("100"), highestBid: wei("150") }, "151", null],
    [{ startingBid: wei("100"), highestBid: "150500000000000000000" }, "", "Bid must be higher than 150.5 TALVO"],
  ])("%j with %j", (auction, price, error) => {
    expect(bidError(auction, price)).toBe(error);
  });
});
