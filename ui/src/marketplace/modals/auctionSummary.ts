import type { Auction } from "../service/types";
import type { NftSummary } from "./NftModalFrame";

/** What a modal shows of an auction's NFT. */
export function auctionSummary(auction: Auction | undefined): NftSummary {
  return {
    image: auction?.nft?.image,
    collectionName: auction?.nft?.collection?.name ?? auction?.collection?.name,
    name: auction?.nft?.name,
  };
}
