// Demo state of a fresh chain: TALVO for the demo accounts, the demo NFTs, three of them for sale
// in the drop, two auctions (one with a bid) and one NFT in use in a game.
import { ethers } from "ethers";
import type { Artifacts } from "./compile.ts";
import type { AccountRole, NamedAccounts } from "./accounts.ts";
import { contractAt, type ContractAddresses } from "./deployment.ts";
import { demoNfts, demoTokenUri } from "./demoNfts.ts";
import { transact } from "./transactions.ts";

const talvo = (amount: string) => ethers.utils.parseUnits(amount, 18);

/** Owner of demo token i + 1. */
const demoOwners: AccountRole[] = ["demo-1", "demo-1", "demo-1", "demo-2", "demo-2", "demo-3", "deployer", "deployer", "deployer"];

interface DemoAuction {
  seller: AccountRole;
  tokenId: number;
  startingBid: ethers.BigNumber;
  bid?: { bidder: AccountRole; price: ethers.BigNumber };
}

export const demoSeed = {
  talvoPerDemoAccount: talvo("100000"),
  dropTokenIds: [7, 8, 9],
  dropPrice: talvo("500"),
  auctions: [
    { seller: "demo-1", tokenId: 1, startingBid: talvo("100"), bid: { bidder: "demo-2", price: talvo("150") } },
    { seller: "demo-1", tokenId: 2, startingBid: talvo("250") },
  ] as DemoAuction[],
  playing: { player: "demo-3" as AccountRole, tokenId: 6 },
};

export async function seedDemo(
  provider: ethers.providers.JsonRpcProvider,
  artifacts: Artifacts,
  accounts: NamedAccounts,
  addresses: ContractAddresses,
): Promise<void> {
  const token = contractAt(provider, artifacts, "TalvoToken", addresses.talvoTokenAddress);
  const nft = contractAt(provider, artifacts, "GrovehallNft", addresses.grovehallNftAddress);
  const auction = contractAt(provider, artifacts, "NftAuction", addresses.nftAuctionAddress);
  const drop = contractAt(provider, artifacts, "GrovehallDrop", addresses.grovehallDropAddress);
  const registry = contractAt(provider, artifacts, "PlayRegistry", addresses.playRegistryAddress);
  const { deployer, treasury } = accounts;

  for (const role of ["demo-1", "demo-2", "demo-3"] as const) {
    await transact(token, treasury, "transfer", accounts[role], demoSeed.talvoPerDemoAccount);
  }
  for (const [index, metadata] of demoNfts.entries()) {
    await transact(nft, deployer, "mint", accounts[demoOwners[index]], demoTokenUri(metadata, index + 1));
  }

  await transact(nft, deployer, "setApprovalForAll", addresses.grovehallDropAddress, true);
  await transact(drop, deployer, "list", addresses.grovehallNftAddress, demoSeed.dropTokenIds, demoSeed.dropPrice);

  for (const listing of demoSeed.auctions) {
    const seller = accounts[listing.seller];
    if (!(await nft.isApprovedForAll(seller, addresses.nftAuctionAddress))) {
      await transact(nft, seller, "setApprovalForAll", addresses.nftAuctionAddress, true);
    }
    const { events } = await transact(auction, seller, "registration", addresses.grovehallNftAddress, listing.tokenId, listing.startingBid);
    const auctionIdx = events.find((event) => event.name === "AuctionRegistered")!.args.auctionIdx;
    if (listing.bid) {
      const bidder = accounts[listing.bid.bidder];
      await transact(token, bidder, "approve", addresses.nftAuctionAddress, listing.bid.price);
      await transact(auction, bidder, "bid", auctionIdx, listing.bid.price);
    }
  }

  const player = accounts[demoSeed.playing.player];
  await transact(nft, player, "setApprovalForAll", addresses.playRegistryAddress, true);
  await transact(registry, player, "register", addresses.grovehallNftAddress, demoSeed.playing.tokenId);
}
