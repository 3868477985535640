import assert from "node:assert/strict";
import { after, afterEach, before, beforeEach, describe, test } from "node:test";
import { ethers } from "ethers";
import { communityDeal } from "../deploy.ts";
import { assertReverts, increaseTime, latestTimestamp, startTestChain, talvo, type TestChain } from "./support.ts";

let t: TestChain;
let seller: string, alice: string, bob: string, carol: string, treasury: string;
let restore: () => Promise<void>;

const auctionAs = (from: string) => t.contract("NftAuction", "nftAuctionAddress", from);
const tokenAs = (from?: string) => t.contract("TalvoToken", "talvoTokenAddress", from);
const nftAs = (from?: string) => t.contract("GrovehallNft", "grovehallNftAddress", from);
const balance = (address: string) => tokenAs().balanceOf(address) as Promise<ethers.BigNumber>;

/** Mints a fresh community NFT to the seller and lists it; answers the auction index and token id. */
async function listNew(startingBid = talvo("100")): Promise<{ auctionIdx: number; tokenId: number }> {
  const minted = await t.mined(nftAs(t.account("deployer")).mint(seller, "data:,test"));
  const tokenId = minted.find((e) => e.name === "Transfer")!.args.tokenId.toNumber();
  const listed = await t.mined(auctionAs(seller).registration(t.chain.addresses.grovehallNftAddress, tokenId, startingBid));
  const auctionIdx = listed.find((e) => e.name === "AuctionRegistered")!.args.auctionIdx.toNumber();
  return { auctionIdx, tokenId };
}

async function auctionOf(auctionIdx: number) {
  return (await auctionAs(seller).Auctions(auctionIdx)) as ethers.utils.Result;
}

before(async () => {
  t = await startTestChain();
  [seller, alice, bob, carol] = t.spare;
  treasury = t.account("treasury");
  for (const account of [seller, alice, bob, carol]) {
    await t.chain.fundAddress(account, { pol: "0", talvo: "10000" });
    await t.mined(tokenAs(account).approve(t.chain.addresses.nftAuctionAddress, ethers.constants.MaxUint256));
  }
  await t.mined(nftAs(seller).setApprovalForAll(t.chain.addresses.nftAuctionAddress, true));
});
after(() => t.stop());
beforeEach(async () => {
  restore = await t.snapshot();
});
afterEach(() => restore());

describe("registration", () => {
  test("escrows the token and opens an auction on the collection's terms", async () => {
    const deal = await auctionAs(seller).Deals(t.chain.addresses.grovehallNftAddress);
    assert.deepEqual(
      [deal.fee.toNumber(), deal.biddingMinutes.toNumber(), deal.feeRecipient],
      [communityDeal.feeBasisPoints, communityDeal.biddingMinutes, treasury],
    );

    const { auctionIdx, tokenId } = await listNew(talvo("100"));
    const listedAt = await latestTimestamp(t.provider);
    const auction = await auctionOf(auctionIdx);
    // The getter's field order is the interface the UI decodes.
    assert.deepEqual(
      [auction.tokenId, auction.startingBid, auction.highestBid, auction.bidIdx, auction.endTime].map((v) => v.toString()),
      [String(tokenId), talvo("100").toString(), "0", "0", String(listedAt + communityDeal.biddingMinutes * 60)],
    );
    assert.deepEqual([auction.nftCA, auction.owner, auction.complete], [t.chain.addresses.grovehallNftAddress, seller, false]);
    assert.equal(auction[7], false);
    assert.equal(await nftAs().ownerOf(tokenId), t.chain.addresses.nftAuctionAddress);
  });

  test("is refused without terms, without a price, for someone else's token and while paused", async () => {
    // A collection the auction has no terms for.
    const factory = new ethers.ContractFactory(
      t.artifacts.GrovehallNft.abi as ethers.ContractInterface,
      t.artifacts.GrovehallNft.bytecode,
      t.provider.getSigner(seller),
    );
    const stranger = await factory.deploy(seller);
    await t.mined(Promise.resolve(stranger.deployTransaction));
    await t.mined(stranger.mint(seller, "data:,x"));
    await t.mined(stranger.setApprovalForAll(t.chain.addresses.nftAuctionAddress, true));
    const minted = await t.mined(nftAs(t.account("deployer")).mint(alice, "data:,alice"));
    const alicesToken = minted.find((e) => e.name === "Transfer")!.args.tokenId;
    const nftCA = t.chain.addresses.grovehallNftAddress;

    const cases = [
      { name: "no terms", run: () => auctionAs(seller).registration(stranger.address, 1, talvo("1")), error: "NotRegisteredForAuction" },
      { name: "zero price", run: () => auctionAs(seller).registration(nftCA, 1, 0), error: "ZeroPrice" },
      { name: "not the owner", run: () => auctionAs(seller).registration(nftCA, alicesToken, talvo("1")), error: "NotTokenOwner" },
    ];
    for (const { name, run, error } of cases) {
      await assertReverts(run(), auctionAs(seller), error).catch((failure: Error) => {
        throw new Error(`${name}: ${failure.message}`);
      });
    }
    await t.mined(auctionAs(t.account("deployer")).pause());
    await t.mined(nftAs(t.account("deployer")).mint(seller, "data:,paused"));
    await assertReverts(auctionAs(seller).registration(nftCA, 1, talvo("1")), auctionAs(seller), "EnforcedPause");
  });

  test("terms are the owner's to set, within the fee cap", async () => {
    const nftCA = t.chain.addresses.grovehallNftAddress;
    await assertReverts(auctionAs(seller).setDeal(nftCA, 0, 60, seller), auctionAs(seller), "OwnableUnauthorizedAccount");
    const owner = auctionAs(t.account("deployer"));
    await assertReverts(owner.setDeal(nftCA, 2_501, 60, treasury), owner, "InvalidDeal");
    await assertReverts(owner.setDeal(nftCA, 100, 60, ethers.constants.AddressZero), owner, "InvalidDeal");
  });
});

describe("bidding", () => {
  test("each bid must beat the starting bid and the highest bid, and is held in escrow", async () => {
    const { auctionIdx } = await listNew(talvo("100"));
    const escrowBefore = await balance(t.chain.addresses.nftAuctionAddress);
    const steps = [
      { bidder: () => alice, price: "100", error: "BidTooLow" },
      { bidder: () => alice, price: "101" },
      { bidder: () => bob, price: "101", error: "BidTooLow" },
      { bidder: () => bob, price: "150" },
      { bidder: () => seller, price: "200", error: "SellerCannotBid" },
      { bidder: () => carol, price: "999999", error: "ERC20InsufficientBalance" },
    ];
    for (const { bidder, price, error } of steps) {
      const call = auctionAs(bidder()).bid(auctionIdx, talvo(price));
      if (error) await assertReverts(call, error.startsWith("ERC20") ? tokenAs() : auctionAs(bidder()), error);
      else await t.mined(call);
    }
    const auction = await auctionOf(auctionIdx);
    assert.equal(auction.highestBid.toString(), talvo("150").toString());
    assert.equal(auction.bidIdx.toNumber(), 2);
    assert.equal((await balance(t.chain.addresses.nftAuctionAddress)).sub(escrowBefore).toString(), talvo("251").toString());
    const first = await auctionAs(alice).Bids(auctionIdx, 1);
    assert.deepEqual([first.bidder, first.price.toString(), first.withdrawn], [alice, talvo("101").toString(), false]);
  });

  test("a bid in the last three hours extends the auction by three hours", async () => {
    const { auctionIdx } = await listNew();
    const endTime = (await auctionOf(auctionIdx)).endTime.toNumber();
    await t.mined(auctionAs(alice).bid(auctionIdx, talvo("110")));
    assert.equal((await auctionOf(auctionIdx)).endTime.toNumber(), endTime, "an early bid keeps the end");

    await increaseTime(t.provider, endTime - (await latestTimestamp(t.provider)) - 3600);
    await t.mined(auctionAs(bob).bid(auctionIdx, talvo("120")));
    assert.equal((await auctionOf(auctionIdx)).endTime.toNumber(), endTime + 3 * 3600);
  });

  test("no bids after the end", async () => {
    const { auctionIdx } = await listNew();
    await increaseTime(t.provider, communityDeal.biddingMinutes * 60);
    await assertReverts(auctionAs(alice).bid(auctionIdx, talvo("500")), auctionAs(alice), "AuctionEnded");
  });
});

describe("withdrawing bids", () => {
  test("an outbid bid goes back to its bidder once; the highest bid stays", async () => {
    const { auctionIdx } = await listNew();
    await t.mined(auctionAs(alice).bid(auctionIdx, talvo("110")));
    await t.mined(auctionAs(bob).bid(auctionIdx, talvo("120")));
    const [aliceBefore, escrowBefore] = [await balance(alice), await balance(t.chain.addresses.nftAuctionAddress)];

    const refusals = [
      { name: "the highest bid", from: () => bob, bidIdx: 2, error: "HighestBidLocked" },
      { name: "someone else's bid", from: () => carol, bidIdx: 1, error: "NotBidder" },
      { name: "a bid that does not exist", from: () => alice, bidIdx: 9, error: "UnknownBid" },
    ];
    for (const { from, bidIdx, error } of refusals) {
      await assertReverts(auctionAs(from()).bidCancellation(auctionIdx, bidIdx), auctionAs(alice), error);
    }

    await t.mined(auctionAs(alice).bidCancellation(auctionIdx, 1));
    assert.equal((await balance(alice)).sub(aliceBefore).toString(), talvo("110").toString());
    assert.equal((await auctionAs(alice).Bids(auctionIdx, 1)).withdrawn, true);
    await assertReverts(auctionAs(alice).bidCancellation(auctionIdx, 1), auctionAs(alice), "BidAlreadyWithdrawn");
    assert.equal(escrowBefore.sub(await balance(t.chain.addresses.nftAuctionAddress)).toString(), talvo("110").toString());
  });

  test("withdrawals stay open while the auction is paused", async () => {
    const { auctionIdx } = await listNew();
    await t.mined(auctionAs(alice).bid(auctionIdx, talvo("110")));
    await t.mined(auctionAs(bob).bid(auctionIdx, talvo("120")));
    await assertReverts(auctionAs(seller).pause(), auctionAs(seller), "OwnableUnauthorizedAccount");
    await t.mined(auctionAs(t.account("deployer")).pause());
    assert.equal(await auctionAs(alice).paused(), true);
    await assertReverts(auctionAs(carol).bid(auctionIdx, talvo("130")), auctionAs(carol), "EnforcedPause");
    await t.mined(auctionAs(alice).bidCancellation(auctionIdx, 1));
  });
});

describe("settlement after the end", () => {
  const settlers = [
    { name: "the winner claims the NFT", fn: "withdrawNft", caller: () => bob, wrongCaller: () => alice, wrongError: "NotWinner" },
    { name: "the seller withdraws the tokens", fn: "withdrawToken", caller: () => seller, wrongCaller: () => bob, wrongError: "NotSeller" },
  ];
  for (const { name, fn, caller, wrongCaller, wrongError } of settlers) {
    test(`${name}: token to the winner, price less fee to the seller, fee to the treasury`, async () => {
      const { auctionIdx, tokenId } = await listNew();
      const escrowBefore = await balance(t.chain.addresses.nftAuctionAddress);
      await t.mined(auctionAs(alice).bid(auctionIdx, talvo("110")));
      await t.mined(auctionAs(bob).bid(auctionIdx, talvo("200")));
      // Later changes of the terms do not touch a running auction.
      await t.mined(auctionAs(t.account("deployer")).setDeal(t.chain.addresses.grovehallNftAddress, 0, 60, treasury));

      await assertReverts(auctionAs(caller())[fn](auctionIdx), auctionAs(seller), "AuctionNotEnded");
      await increaseTime(t.provider, communityDeal.biddingMinutes * 60);
      await assertReverts(auctionAs(wrongCaller())[fn](auctionIdx), auctionAs(seller), wrongError);

      const [sellerBefore, treasuryBefore] = [await balance(seller), await balance(treasury)];
      await t.mined(auctionAs(caller())[fn](auctionIdx));
      assert.equal(await nftAs().ownerOf(tokenId), bob);
      assert.equal((await balance(seller)).sub(sellerBefore).toString(), talvo("180").toString());
      assert.equal((await balance(treasury)).sub(treasuryBefore).toString(), talvo("20").toString());
      assert.equal((await auctionOf(auctionIdx)).complete, true);

      for (const again of ["withdrawNft", "withdrawToken", "cancellation"]) {
        await assertReverts(auctionAs(caller())[again](auctionIdx), auctionAs(seller), "AuctionComplete");
      }
      await assertReverts(auctionAs(bob).bidCancellation(auctionIdx, 2), auctionAs(bob), "HighestBidLocked");
      await t.mined(auctionAs(alice).bidCancellation(auctionIdx, 1));
      assert.ok((await balance(t.chain.addresses.nftAuctionAddress)).eq(escrowBefore), "nothing of this auction is left in escrow");
    });
  }

  test("an auction without bids cannot be settled", async () => {
    const { auctionIdx } = await listNew();
    await increaseTime(t.provider, communityDeal.biddingMinutes * 60);
    await assertReverts(auctionAs(seller).withdrawToken(auctionIdx), auctionAs(seller), "NoBids");
    await assertReverts(auctionAs(alice).withdrawNft(auctionIdx), auctionAs(alice), "NoBids");
  });
});

describe("cancellation", () => {
  const cases = [
    { name: "by someone other than the seller", by: () => alice, bids: 0, ended: false, error: "NotSeller" },
    { name: "after a bid", by: () => seller, bids: 1, ended: false, error: "HasBids" },
    { name: "after a bid and the end", by: () => seller, bids: 1, ended: true, error: "HasBids" },
    { name: "by the seller before any bid", by: () => seller, bids: 0, ended: false },
    { name: "by the seller after an end without bids", by: () => seller, bids: 0, ended: true },
  ];
  for (const { name, by, bids, ended, error } of cases) {
    test(`${error ? "refused" : "allowed"} ${name}`, async () => {
      const { auctionIdx, tokenId } = await listNew();
      if (bids) await t.mined(auctionAs(alice).bid(auctionIdx, talvo("110")));
      if (ended) await increaseTime(t.provider, communityDeal.biddingMinutes * 60);
      const call = auctionAs(by()).cancellation(auctionIdx);
      if (error) {
        await assertReverts(call, auctionAs(seller), error);
        return;
      }
      await t.mined(call);
      assert.equal(await nftAs().ownerOf(tokenId), seller);
      assert.equal((await auctionOf(auctionIdx)).complete, true);
      await assertReverts(auctionAs(alice).bid(auctionIdx, talvo("500")), auctionAs(alice), "AuctionComplete");
    });
  }

  test("an unknown auction is refused", async () => {
    await assertReverts(auctionAs(seller).cancellation(9999), auctionAs(seller), "UnknownAuction");
  });
});
