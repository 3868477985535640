// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { Auction, Bid } from "../service/types";
import { auctionAction, auctionResult, bidRows } from "./auctionState";

const SELLER = "0x1111111111111111111111111111111111111111";
const ALICE = "0x2222222222222222222222222222222222222222";
const BOB = "0x3333333333333333333333333333333333333333";
const NOW = new Date("2026-01-10T12:00:00Z");
const future = NOW.getTime() / 1000 + 3600;
const past = NOW.getTime() / 1000 - 3600;
const wei = (tokens: number) => `${tokens}000000000000000000`;
const bid = (bidIdx: number, bidder: string, tokens: number, withdraw = false): Bid => ({ bidIdx, bidder, price: wei(tokens), withdraw });

function auction(overrides: Partial<Auction> = {}): Auction {
  return { auctionIdx: 1, nftCA: "0xnft", tokenId: 7, address: SELLER, startingBid: wei(100), highestBid: "0", expireAt: future, complete: false, biddings: [], ...overrides };
}

describe("auction actions", () => {
  it.each<[string, Partial<Auction>, string, ReturnType<typeof auctionAction>]>([
    ["the seller of a running auction without bids cancels", {}, SELLER, "cancel"],
    ["the seller of a running auction with bids has nothing", { biddings: [bid(1, ALICE, 150)] }, SELLER.toUpperCase().replace("0X", "0x"), null],
    ["anyone else bids on a running auction", { biddings: [bid(1, ALICE, 150)] }, BOB, "bid"],
    ["the highest bidder claims after the end", { expireAt: past, biddings: [bid(1, BOB, 120), bid(2, ALICE, 150)] }, ALICE, "claim"],
    ["the highest bidder has nothing once complete", { expireAt: past, complete: true, biddings: [bid(1, ALICE, 150)] }, ALICE, null],
    ["an outbid bidder has nothing after the end", { expireAt: past, biddings: [bid(1, BOB, 120), bid(2, ALICE, 150)] }, BOB, null],
    ["the seller has nothing after the end", { expireAt: past, biddings: [bid(1, ALICE, 150)] }, SELLER, null],
    ["a completed auction counts as ended before its time", { complete: true }, BOB, null],
  ])("%s", (_case, overrides, wallet, action) => {
    expect(auctionAction(auction(overrides), wallet, NOW)).toBe(action);
  });

  it("compares bid prices as big integers", () => {
    const close = auction({ expireAt: past, biddings: [{ ...bid(1, BOB, 0), price: "100000000000000000001" }, { ...bid(2, ALICE, 0), price: "100000000000000000000" }] });
    expect(auctionAction(close, BOB, NOW)).toBe("claim");
  });

  it.each([
    [ALICE, "You Won the Auction"],
    [BOB, "Auction Ended"],
  ])("the result line for %s", (wallet, line) => {
    expect(auctionResult(auction({ expireAt: past, biddings: [bid(1, ALICE, 150)] }), wallet, NOW)).toBe(line);
  });

  it("has no result line while running or without bids", () => {
    expect(auctionResult(auction({ biddings: [bid(1, ALICE, 150)] }), ALICE, NOW)).toBeNull();
    expect(auctionResult(auction({ expireAt: past }), ALICE, NOW)).toBeNull();
  });
});

describe("bid history", () => {
  it("sorts by price, marks the highest and offers withdrawal of the user's outbid bid", () => {
    const rows = bidRows(auction({ biddings: [bid(1, BOB, 120), bid(2, ALICE, 150), bid(3, BOB, 110, true)] }), BOB);
    expect(rows.map((row) => [row.bid.bidIdx, row.highest, row.rate, row.action])).toEqual([
      [2, true, "150.00%", null],
      [1, false, "120.00%", "withdraw"],
      [3, false, "110.00%", "withdrawn"],
    ]);
  });

  it("offers nothing on another bidder's bids or the user's highest bid", () => {
    const rows = bidRows(auction({ biddings: [bid(1, BOB, 120), bid(2, ALICE, 150)] }), ALICE);
    expect(rows.map((row) => row.action)).toEqual([null, null]);
  });
});
