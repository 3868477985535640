// Demo state of a fresh chain: TALVO for the demo accounts, the demo NFTs, three of them for sale
// in the drop, the land drop's parcels (two of them sold), an auction that has ended and waits for
// its winner to claim, two running auctions (one with bids, one without) and one NFT in use in a game.
import { ethers } from "ethers";
import type { Artifacts } from "./compile.ts";
import type { AccountRole, NamedAccounts } from "./accounts.ts";
import { contractAt, type ContractAddresses } from "./deployment.ts";
import { landCollections, landTokenIds } from "./demoLand.ts";
import { demoNfts, demoTokenUri } from "./demoNfts.ts";
import { communityDeal } from "./deploy.ts";
import { transact } from "./transactions.ts";

const talvo = (amount: string) => ethers.utils.parseUnits(amount, 18);

/** Owner of demo token i + 1. */
const demoOwners: AccountRole[] = ["demo-1", "demo-1", "demo-1", "demo-2", "demo-2", "demo-3", "deployer", "deployer", "deployer"];

interface DemoAuction {
  seller: AccountRole;
  tokenId: number;
  startingBid: ethers.BigNumber;
  bids: { bidder: AccountRole; price: ethers.BigNumber }[];
}

export const demoSeed = {
  talvoPerDemoAccount: talvo("100000"),
  dropTokenIds: [7, 8, 9],
  dropPrice: talvo("500"),
  /** Listed first, then the chain's clock moves past its end: demo-2 won it and can claim the NFT. */
  endedAuction: {
    seller: "demo-1",
    tokenId: 3,
    startingBid: talvo("120"),
    bids: [
      { bidder: "demo-3", price: talvo("130") },
      { bidder: "demo-2", price: talvo("175") },
    ],
  } as DemoAuction,
  /** Running auctions, listed after the clock moved. */
  auctions: [
    {
      seller: "demo-1",
      tokenId: 1,
      startingBid: talvo("100"),
      bids: [
        { bidder: "demo-2", price: talvo("150") },
        { bidder: "demo-3", price: talvo("210") },
      ],
    },
    { seller: "demo-1", tokenId: 2, startingBid: talvo("250"), bids: [] },
  ] as DemoAuction[],
  landPurchases: [
    { buyer: "demo-3" as AccountRole, collectionId: "1", parcel: 0 },
    { buyer: "demo-2" as AccountRole, collectionId: "1", parcel: 1 },
  ],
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

  const landIds = landTokenIds();
  for (const collection of landCollections) {
    for (const [i, metadata] of collection.parcels.entries()) {
      await transact(nft, deployer, "mint", deployer, demoTokenUri(metadata, landIds.get(collection.id)![i]));
    }
    await transact(drop, deployer, "list", addresses.grovehallNftAddress, landIds.get(collection.id), talvo(collection.price));
  }
  for (const { buyer, collectionId, parcel } of demoSeed.landPurchases) {
    const collection = landCollections.find((candidate) => candidate.id === collectionId)!;
    await transact(token, accounts[buyer], "approve", addresses.grovehallDropAddress, talvo(collection.price));
    await transact(drop, accounts[buyer], "purchase", addresses.grovehallNftAddress, landIds.get(collectionId)![parcel]);
  }

  const list = async (listing: DemoAuction) => {
    const seller = accounts[listing.seller];
    if (!(await nft.isApprovedForAll(seller, addresses.nftAuctionAddress))) {
      await transact(nft, seller, "setApprovalForAll", addresses.nftAuctionAddress, true);
    }
    const { events } = await transact(auction, seller, "registration", addresses.grovehallNftAddress, listing.tokenId, listing.startingBid);
    const auctionIdx = events.find((event) => event.name === "AuctionRegistered")!.args.auctionIdx;
    for (const bid of listing.bids) {
      const bidder = accounts[bid.bidder];
      await transact(token, bidder, "approve", addresses.nftAuctionAddress, bid.price);
      await transact(auction, bidder, "bid", auctionIdx, bid.price);
    }
  };
  await list(demoSeed.endedAuction);
  // The chain's clock moves past the first auction's end (three days ahead of this machine's clock
  // from here on; the marketplace service reports times on this machine's clock).
  await provider.send("evm_increaseTime", [communityDeal.biddingMinutes * 60 + 120]);
  await provider.send("evm_mine", []);
  for (const listing of demoSeed.auctions) await list(listing);

  const player = accounts[demoSeed.playing.player];
  await transact(nft, player, "setApprovalForAll", addresses.playRegistryAddress, true);
  await transact(registry, player, "register", addresses.grovehallNftAddress, demoSeed.playing.tokenId);
}
