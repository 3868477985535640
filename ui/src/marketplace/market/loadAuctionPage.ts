// An auction page's data: the auction, then its NFT's detail (which replaces the auction's copy when
// found) and the NFT's history together.
import type { MarketplaceClient } from "../service/marketplaceClient";
import type { Auction, NftEvent } from "../service/types";

export interface AuctionPageData {
  auction: Auction;
  history: NftEvent[];
}

export async function loadAuctionPage(client: MarketplaceClient, auctionIdx: string, signal: AbortSignal): Promise<AuctionPageData | null> {
  const auction = await client.auction(auctionIdx, signal);
  if (!auction) return null;
  const [detail, history] = await Promise.all([
    client.nftDetail(auction.nftCA, auction.tokenId, signal).catch((error: unknown) => {
      if (signal.aborted) throw error;
      return null;
    }),
    client.nftHistory(auction.nftCA, auction.tokenId, signal).catch((error: unknown) => {
      if (signal.aborted) throw error;
      return [] as NftEvent[];
    }),
  ]);
  return { auction: detail ? { ...auction, nft: detail } : auction, history };
}
