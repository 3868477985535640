import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { ethers } from "ethers";
import { increaseTime, startTestChain, talvo, type TestChain } from "../chain/test/support.ts";
import { communityDeal } from "../chain/deploy.ts";
import { openTestIndex, type TestIndex } from "./testing.ts";

let t: TestChain;
let index: TestIndex;

before(async () => {
  t = await startTestChain();
  index = openTestIndex(t);
  await index.indexer.sync();
});

after(async () => {
  index.close();
  await t.stop();
});

const wei = (amount: string) => talvo(amount).toString();
const nftAddress = () => t.chain.addresses.grovehallNftAddress;
const auctionAs = (from: string) => t.contract("NftAuction", "nftAuctionAddress", from);
const tokenAs = (from: string) => t.contract("TalvoToken", "talvoTokenAddress", from);
const nftAs = (from: string) => t.contract("GrovehallNft", "grovehallNftAddress", from);

/** Mints a token to `seller`, lists it from `startingBid` and answers its auction index and token id. */
async function listNew(seller: string, startingBid: string): Promise<{ auctionIdx: number; tokenId: number }> {
  const minted = await t.mined(nftAs(t.account("deployer")).mint(seller, 'data:application/json,{"name":"Test Token"}'));
  const tokenId = minted.find((event) => event.name === "Transfer")!.args.tokenId.toNumber();
  await t.mined(nftAs(seller).setApprovalForAll(t.chain.addresses.nftAuctionAddress, true));
  const listed = await t.mined(auctionAs(seller).registration(nftAddress(), tokenId, talvo(startingBid)));
  return { auctionIdx: listed.find((event) => event.name === "AuctionRegistered")!.args.auctionIdx.toNumber(), tokenId };
}

async function bid(bidder: string, auctionIdx: number, price: string) {
  await t.chain.fundAddress(bidder, { pol: "1", talvo: "1000" });
  await t.mined(tokenAs(bidder).approve(t.chain.addresses.nftAuctionAddress, talvo(price)));
  await t.mined(auctionAs(bidder).bid(auctionIdx, talvo(price)));
}

const eventNames = (tokenId: number) => index.views.nftHistory(nftAddress(), tokenId).map((event) => event.eventName).reverse();

test("the demo chain is indexed: the ended auction, the running ones, parcels and the NFT in a game", () => {
  const { views } = index;
  const ended = views.auctionDetail(1)!;
  assert.ok(Date.parse(ended.expireAt) < Date.now(), "the ended auction's end lies in the past on this machine's clock");
  assert.deepEqual([ended.complete, ended.highestBid, ended.bidders], [false, wei("175"), 2]);
  assert.equal(views.won(t.account("demo-2"))[0]?.auctionIdx, 1);
  assert.ok(Date.parse(views.auctionDetail(2)!.expireAt) > Date.now());
  assert.equal(views.progressing({ page: 1, limit: 12 }).auctionCount, 3);
  assert.deepEqual(
    views.ownedNfts(t.account("demo-3")).map((nft) => [nft.tokenId, nft.position]),
    [[6, 21], [10, 23]],
    "demo-3 plays with #6 and bought parcel #10",
  );
  assert.deepEqual(views.landTotals(), { totalAmount: 10, soldAmount: 2, totalVolume: wei("600"), nftOnSale: 8 });
});

test("list, bid, outbid, withdraw, end and claim produce the right rows and histories", async () => {
  const [seller, alice, bob] = t.spare;
  const { views, indexer } = index;
  const { auctionIdx, tokenId } = await listNew(seller, "10");
  await indexer.sync();
  let auction = views.auctionDetail(auctionIdx)!;
  assert.deepEqual(
    [auction.address, auction.tokenId, auction.startingBid, auction.highestBid, auction.bidders, auction.complete],
    [seller, tokenId, wei("10"), "0", 0, false],
  );
  assert.deepEqual([auction.nft?.name, auction.nft?.position, auction.nft?.address], ["Test Token", 22, seller], "listed, still the seller's");
  assert.ok(views.selling(seller).some((listed) => listed.auctionIdx === auctionIdx));

  await bid(alice, auctionIdx, "12");
  await bid(bob, auctionIdx, "15");
  await indexer.sync();
  auction = views.auctionDetail(auctionIdx)!;
  assert.deepEqual([auction.highestBid, auction.bidders], [wei("15"), 2]);
  assert.deepEqual(
    auction.biddings.map((placed) => [placed.bidIdx, placed.bidder, placed.price, placed.withdraw]),
    [[1, alice, wei("12"), false], [2, bob, wei("15"), false]],
  );
  assert.deepEqual(views.bidding(alice).map((open) => open.auctionIdx), [auctionIdx]);

  await t.mined(auctionAs(alice).bidCancellation(auctionIdx, 1));
  await indexer.sync();
  assert.equal(views.auctionDetail(auctionIdx)!.biddings[0].withdraw, true);
  assert.deepEqual(views.bidding(alice), [], "a withdrawn bid is no longer open");

  await increaseTime(t.provider, communityDeal.biddingMinutes * 60 + 60);
  await indexer.sync();
  assert.ok(Date.parse(views.auctionDetail(auctionIdx)!.expireAt) <= Date.now(), "ended on this machine's clock too");
  assert.ok(views.won(bob).some((won) => won.auctionIdx === auctionIdx));

  await t.mined(auctionAs(bob).withdrawNft(auctionIdx));
  await indexer.sync();
  auction = views.auctionDetail(auctionIdx)!;
  assert.deepEqual([auction.complete, auction.winner], [true, bob]);
  assert.ok(!views.progressing({ page: 1, limit: 100 }).auctions.some((open) => open.auctionIdx === auctionIdx));
  const nft = views.nftDetail(nftAddress(), tokenId)!;
  assert.deepEqual([nft.address, nft.position, nft.lastPrice], [bob, 23, wei("15")]);
  assert.deepEqual(eventNames(tokenId), ["Mint", "List", "Bid", "Bid", "Bid Withdrawn", "Sale"]);
  const [sale] = views.nftHistory(nftAddress(), tokenId);
  assert.deepEqual([sale.from, sale.to, sale.price], [seller, bob, wei("15")]);

  const sellerTrades = views.trades(seller, { page: 1, limit: 12 });
  assert.equal(sellerTrades.historyCount, 1);
  assert.deepEqual(
    [sellerTrades.histories[0].from, sellerTrades.histories[0].to, sellerTrades.histories[0].price, sellerTrades.histories[0].nft.tokenId],
    [seller, bob, wei("15"), tokenId],
  );
  assert.equal(views.trades(bob, { page: 1, limit: 12 }).historyCount, 1);
  const stats = views.saleStats();
  assert.deepEqual([stats.nftSaleCount24, stats.nftSaleVolume168], [1, wei("15")]);
});

test("a cancelled listing goes back to its seller and leaves the running list", async () => {
  const seller = t.spare[3];
  const { auctionIdx, tokenId } = await listNew(seller, "5");
  await t.mined(auctionAs(seller).cancellation(auctionIdx));
  await index.indexer.sync();
  const auction = index.views.auctionDetail(auctionIdx)!;
  assert.deepEqual([auction.complete, auction.cancelled], [true, true]);
  assert.deepEqual([index.views.nftDetail(nftAddress(), tokenId)!.position, index.views.nftDetail(nftAddress(), tokenId)!.address], [23, seller]);
  assert.deepEqual(eventNames(tokenId), ["Mint", "List", "Cancel"]);
});

test("a restarted index resumes from its last block", async () => {
  const holder = t.spare[4];
  const file = index.store.db.name;
  const before = index.store.lastBlock()!;
  index.close();
  const minted = await t.mined(nftAs(t.account("deployer")).mint(holder, "data:,later"));
  const tokenId = minted.find((event) => event.name === "Transfer")!.args.tokenId.toNumber();

  index = openTestIndex(t, file);
  const committedFrom: number[] = [];
  const commit = index.store.commit.bind(index.store);
  index.store.commit = (blocks, events) => {
    committedFrom.push(blocks[0].number);
    commit(blocks, events);
  };
  await index.indexer.sync();
  assert.deepEqual(index.store.lastBlock()!.number > before.number, true);
  assert.equal(committedFrom[0], before.number + 1, "reading starts right after the stored tip");
  assert.equal(index.views.nftDetail(nftAddress(), tokenId)!.address, holder);
  assert.ok(index.views.auctionDetail(1), "what was indexed before is still there");
  assert.deepEqual(index.log, []);
});

test("a reorg drops the abandoned blocks' events and reads the new ones", async () => {
  const [, alice, bob] = t.spare;
  const { auctionIdx, tokenId } = await listNew(t.spare[0], "20");
  await t.chain.fundAddress(alice, { pol: "1", talvo: "1000" });
  await t.chain.fundAddress(bob, { pol: "1", talvo: "1000" });
  await index.indexer.sync();
  const revert = await t.snapshot();
  await bid(alice, auctionIdx, "25");
  await index.indexer.sync();
  assert.equal(index.views.auctionDetail(auctionIdx)!.biddings[0].bidder, alice);

  // The chain goes back and takes another course: bob bids instead, on blocks of the same heights.
  await revert();
  await t.mined(tokenAs(bob).approve(t.chain.addresses.nftAuctionAddress, talvo("30")));
  await t.mined(auctionAs(bob).bid(auctionIdx, talvo("30")));
  await t.provider.send("evm_mine", []);
  await index.indexer.sync();
  const auction = index.views.auctionDetail(auctionIdx)!;
  assert.deepEqual(
    auction.biddings.map((placed) => [placed.bidder, placed.price]),
    [[bob, wei("30")]],
  );
  assert.deepEqual(eventNames(tokenId), ["Mint", "List", "Bid"]);
  assert.ok(index.log.some((line) => line.includes("chain reorganised")), index.log.join("\n"));
  const tip = index.store.lastBlock()!;
  assert.equal(tip.hash, (await t.provider.getBlock(tip.number)).hash);
});

test("an index of another chain is dropped and the chain read from the start", async () => {
  const file = `${index.store.db.name}.other`;
  const other = openTestIndex(t, file);
  try {
    const head = await t.provider.getBlockNumber();
    // What a data folder kept from an earlier chain holds: blocks this chain never had.
    other.store.commit([{ number: head, hash: ethers.utils.id("another chain"), timestamp: 1 }], []);
    await other.indexer.sync();
    assert.ok(other.log.some((line) => line.includes("reading it again from the start")), other.log.join("\n"));
    assert.equal(other.store.lastBlock()!.hash, (await t.provider.getBlock(other.store.lastBlock()!.number)).hash);
    assert.deepEqual(other.views.auctionDetail(1)?.highestBid, wei("175"));
  } finally {
    other.close();
  }
});
