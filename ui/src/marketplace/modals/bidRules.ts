// What a bid must beat, and whether the typed one does.
import { weiToToken, weiValue } from "../format/amounts";
import { tokenToWei } from "../format/amounts";
import type { Auction } from "../service/types";

/** The price field's first value: the starting bid rounded up to whole tokens. */
export const initialBid = (auction: Pick<Auction, "startingBid">) => String(Math.ceil(weiToToken(auction.startingBid)));

/** max(highest bid, starting bid), in wei. */
export function bidFloor(auction: Pick<Auction, "startingBid" | "highestBid">): bigint {
  const starting = weiValue(auction.startingBid);
  const highest = weiValue(auction.highestBid);
  return highest > starting ? highest : starting;
}

/** The error under the price, or null when the typed whole-token bid exceeds the floor. */
export function bidError(auction: Pick<Auction, "startingBid" | "highestBid">, price: string): string | null {
  const floor = bidFloor(auction);
  const typed = price === "" ? 0n : BigInt(tokenToWei(price).toString());
  if (typed > floor) return null;
  return `Bid must be higher than ${weiToToken(floor.toString()).toLocaleString("en-US", { maximumFractionDigits: 4 })} TALVO`;
}
