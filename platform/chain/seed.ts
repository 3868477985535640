// Demo state of a fresh chain: TALVO for the demo accounts, the demo NFTs, three of them for sale
// in the drop, two auctions (one with a bid) and one NFT in use in a game.
import { ethers } from "ethers";
import type { Artifacts } from "./compile.ts";
import type { AccountRole, NamedAccounts } from "./accounts.ts";
import { contractAt, type ContractAddresses } from "./deployment.ts";
import { demoNfts, demoTokenUri } from "./demoNfts.ts";

const talvo = (amount: string) => ethers.utils.parseUnits(amount, 18);

/** Owner of demo token i + 1. */
const demoOwners: AccountRole[] = ["demo-1", "demo-1", "demo-1", "demo-2", "demo-2", "demo-3", "deployer", "deployer", "deployer"];

export const demoSeed = {
  talvoPerDemoAccount: talvo("100000"),
  dropTokenIds: [7, 8, 9],
  dropPrice: talvo("500"),
  auctions: [
    { seller: "demo-1", tokenId: 1, startingBid: talvo("100"), bid: { bidder: "demo-2", price: talvo("150") } },
    { seller: "demo-1", tokenId: 2, startingBid: talvo("250") },
  ] as { seller: AccountRole; tokenId: number; startingBid: ethers.BigNumber; bid?: { bidder: AccountRole; price: ethers.BigNumber } }[],
  playing: { player: "demo-3" as AccountRole, tokenId: 6 },
};

async function mined(tx: Promise<ethers.ContractTransaction>): Promise<void> {
  await (await tx).wait();
}

export async function seedDemo(
  provider: ethers.providers.JsonRpcProvider,
  artifacts: Artifacts,
  accounts: NamedAccounts,
  addresses: ContractAddresses,
): Promise<void> {
  const as = (role: AccountRole) => ({
    token: contractAt(provider, artifacts, "TalvoToken", addresses.talvoTokenAddress, accounts[role]),
    nft: contractAt(provider, artifacts, "GrovehallNft", addresses.grovehallNftAddress, accounts[role]),
    auction: contractAt(provider, artifacts, "NftAuction", addresses.nftAuctionAddress, accounts[role]),
    drop: contractAt(provider, artifacts, "GrovehallDrop", addresses.grovehallDropAddress, accounts[role]),
    registry: contractAt(provider, artifacts, "PlayRegistry", addresses.playRegistryAddress, accounts[role]),
  });

  for (const role of ["demo-1", "demo-2", "demo-3"] as const) {
    await mined(as("treasury").token.transfer(accounts[role], demoSeed.talvoPerDemoAccount));
  }

  const deployer = as("deployer");
  for (const [index, nft] of demoNfts.entries()) {
    await mined(deployer.nft.mint(accounts[demoOwners[index]], demoTokenUri(nft, index + 1)));
  }

  await mined(deployer.nft.setApprovalForAll(addresses.grovehallDropAddress, true));
  await mined(deployer.drop.list(addresses.grovehallNftAddress, demoSeed.dropTokenIds, demoSeed.dropPrice));

  for (const listing of demoSeed.auctions) {
    const seller = as(listing.seller);
    if (!(await seller.nft.isApprovedForAll(accounts[listing.seller], addresses.nftAuctionAddress))) {
      await mined(seller.nft.setApprovalForAll(addresses.nftAuctionAddress, true));
    }
    const receipt = await (await seller.auction.registration(addresses.grovehallNftAddress, listing.tokenId, listing.startingBid)).wait();
    const auctionIdx = receipt.events!.find((event) => event.event === "AuctionRegistered")!.args!.auctionIdx;
    if (listing.bid) {
      const bidder = as(listing.bid.bidder);
      await mined(bidder.token.approve(addresses.nftAuctionAddress, listing.bid.price));
      await mined(bidder.auction.bid(auctionIdx, listing.bid.price));
    }
  }

  const player = as(demoSeed.playing.player);
  await mined(player.nft.setApprovalForAll(addresses.playRegistryAddress, true));
  await mined(player.registry.register(addresses.grovehallNftAddress, demoSeed.playing.tokenId));
}
