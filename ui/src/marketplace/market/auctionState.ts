// What an auction page offers a given wallet, decided from the auction alone.
import { sameAddress, weiValue } from "../format/amounts";
import { serviceDate } from "../shared/dates";
import type { Auction, Bid } from "../service/types";

export type AuctionAction = "claim" | "cancel" | "bid" | null;

/** The bid with the highest price, compared as big integers. */
export function winningBid(bids: Bid[] | undefined): Bid | null {
  let best: Bid | null = null;
  for (const bid of bids ?? []) if (!best || weiValue(bid.price) > weiValue(best.price)) best = bid;
  return best;
}

export function isEnded(auction: Pick<Auction, "expireAt" | "complete">, now: Date): boolean {
  const end = serviceDate(auction.expireAt);
  return auction.complete || (end !== null && end.getTime() <= now.getTime());
}

export function auctionAction(auction: Auction, wallet: string, now: Date): AuctionAction {
  const winner = winningBid(auction.biddings);
  const seller = sameAddress(wallet, auction.address);
  if (isEnded(auction, now)) return !auction.complete && winner && sameAddress(wallet, winner.bidder) ? "claim" : null;
  if (seller) return (auction.biddings?.length ?? 0) === 0 ? "cancel" : null;
  return "bid";
}

/** "You Won the Auction" or "Auction Ended" once an auction with bids has ended; else nothing. */
export function auctionResult(auction: Auction, wallet: string | null, now: Date): string | null {
  const winner = winningBid(auction.biddings);
  if (!isEnded(auction, now) || !winner) return null;
  return sameAddress(wallet, winner.bidder) ? "You Won the Auction" : "Auction Ended";
}

export interface BidRow {
  bid: Bid;
  highest: boolean;
  mine: boolean;
  /** Price / starting bid × 100, 2 decimals and "%". */
  rate: string;
  action: "withdraw" | "withdrawn" | null;
}

export function bidRows(auction: Auction, wallet: string | null): BidRow[] {
  const winner = winningBid(auction.biddings);
  const starting = weiValue(auction.startingBid);
  const sorted = [...(auction.biddings ?? [])].sort((a, b) => {
    const difference = weiValue(b.price) - weiValue(a.price);
    return difference > 0n ? 1 : difference < 0n ? -1 : 0;
  });
  return sorted.map((bid) => {
    const mine = sameAddress(wallet, bid.bidder);
    const highest = bid === winner;
    // Basis points of the starting bid, exact, then shown with two decimals.
    const rate = starting > 0n ? `${(Number((weiValue(bid.price) * 10000n) / starting) / 100).toFixed(2)}%` : "—";
    const action = !mine ? null : bid.withdraw ? "withdrawn" : highest ? null : "withdraw";
    return { bid, highest, mine, rate, action };
  });
}
