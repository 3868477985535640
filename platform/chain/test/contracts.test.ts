import assert from "node:assert/strict";
import { after, afterEach, before, beforeEach, describe, test } from "node:test";
import { ethers } from "ethers";
import { assertReverts, startTestChain, talvo, type TestChain } from "./support.ts";

let t: TestChain;
let owner: string, alice: string, bob: string, carol: string;
let restore: () => Promise<void>;

const token = (from?: string) => t.contract("TalvoToken", "talvoTokenAddress", from);
const nft = (from?: string) => t.contract("GrovehallNft", "grovehallNftAddress", from);
const registry = (from?: string) => t.contract("PlayRegistry", "playRegistryAddress", from);
const drop = (from?: string) => t.contract("GrovehallDrop", "grovehallDropAddress", from);
const nftTransfer = (from?: string) => t.contract("NftTransfer", "nftTransferAddress", from);
const multiTransfer = (from?: string) => t.contract("MultiTransfer", "multiTransferAddress", from);

async function mintTo(to: string): Promise<number> {
  const events = await t.mined(nft(owner).mint(to, "data:,token"));
  return events.find((e) => e.name === "Transfer")!.args.tokenId.toNumber();
}

before(async () => {
  t = await startTestChain();
  owner = t.account("deployer");
  [alice, bob, carol] = t.spare;
  for (const account of [alice, bob]) await t.chain.fundAddress(account, { pol: "0", talvo: "1000" });
});
after(() => t.stop());
beforeEach(async () => {
  restore = await t.snapshot();
});
afterEach(() => restore());

describe("TALVO token", () => {
  test("has 18 decimals and the whole supply, minted once", async () => {
    assert.equal(await token().decimals(), 18);
    assert.equal((await token().totalSupply()).toString(), talvo("1000000000").toString());
  });

  test("allowances move up and down, never below zero", async () => {
    const steps = [
      { method: "increaseAllowance", amount: "30", expected: "30" },
      { method: "increaseAllowance", amount: "12", expected: "42" },
      { method: "decreaseAllowance", amount: "40", expected: "2" },
      { method: "decreaseAllowance", amount: "3", error: "ERC20FailedDecreaseAllowance", expected: "2" },
    ];
    for (const { method, amount, error, expected } of steps) {
      const call = token(alice)[method](bob, talvo(amount));
      if (error) await assertReverts(call, token(), error);
      else await t.mined(call);
      assert.equal((await token().allowance(alice, bob)).toString(), talvo(expected).toString(), `after ${method} ${amount}`);
    }
    await t.mined(token(bob).transferFrom(alice, carol, talvo("2")));
    assert.equal((await token().balanceOf(carol)).toString(), talvo("2").toString());
  });
});

describe("play registry", () => {
  test("holds a registered token for its player until the player takes it back", async () => {
    const tokenId = await mintTo(alice);
    const nftCA = t.chain.addresses.grovehallNftAddress;
    await assertReverts(registry(alice).register(nftCA, tokenId), nft(), "ERC721InsufficientApproval");
    await t.mined(nft(alice).setApprovalForAll(t.chain.addresses.playRegistryAddress, true));
    await assertReverts(registry(bob).register(nftCA, tokenId), registry(), "NotTokenOwner");

    await t.mined(registry(alice).register(nftCA, tokenId));
    assert.equal(await nft().ownerOf(tokenId), t.chain.addresses.playRegistryAddress);
    assert.equal(await registry().playerOf(nftCA, tokenId), alice);
    await assertReverts(registry(bob).unregister(nftCA, tokenId), registry(), "NotRegisteredBy");

    // Taking a token back stays possible after its collection stops being playable.
    await t.mined(registry(owner).setPlayable(nftCA, false));
    await t.mined(registry(alice).unregister(nftCA, tokenId));
    assert.equal(await nft().ownerOf(tokenId), alice);
    await assertReverts(registry(alice).register(nftCA, tokenId), registry(), "CollectionNotPlayable");
  });
});

describe("batch transfers", () => {
  test("NFTs leave only the caller's own wallet", async () => {
    const [first, second, bobs] = [await mintTo(alice), await mintTo(alice), await mintTo(bob)];
    const nftCA = t.chain.addresses.grovehallNftAddress;
    await t.mined(nft(alice).setApprovalForAll(t.chain.addresses.nftTransferAddress, true));
    await t.mined(nft(bob).setApprovalForAll(t.chain.addresses.nftTransferAddress, true));

    await assertReverts(nftTransfer(alice).transferBatch(nftCA, carol, [first, bobs]), nft(), "ERC721IncorrectOwner");
    await assertReverts(nftTransfer(alice).transferMany(nftCA, [carol], [first, second]), nftTransfer(), "LengthMismatch");
    await t.mined(nftTransfer(alice).transferMany(nftCA, [carol, bob], [first, second]));
    assert.deepEqual([await nft().ownerOf(first), await nft().ownerOf(second)], [carol, bob]);
  });

  test("token and POL payments reach every recipient or none", async () => {
    await t.mined(token(alice).approve(t.chain.addresses.multiTransferAddress, talvo("30")));
    await assertReverts(
      multiTransfer(alice).multiTransfer(t.chain.addresses.talvoTokenAddress, [bob, carol], [talvo("20"), talvo("20")]),
      token(),
      "ERC20InsufficientAllowance",
    );
    await t.mined(multiTransfer(alice).multiTransfer(t.chain.addresses.talvoTokenAddress, [bob, carol], [talvo("10"), talvo("20")]));
    assert.equal((await token().balanceOf(carol)).toString(), talvo("20").toString());

    const [one, two] = [ethers.utils.parseEther("1"), ethers.utils.parseEther("2")];
    const recipient = ethers.Wallet.createRandom().address;
    await assertReverts(multiTransfer(alice).multiTransferNative([recipient, carol], [one, two], { value: one }), multiTransfer(), "ValueMismatch");
    await t.mined(multiTransfer(alice).multiTransferNative([recipient], [one], { value: one }));
    assert.equal((await t.provider.getBalance(recipient)).toString(), one.toString());
  });
});

describe("drop", () => {
  test("sells a listed token once at its price, paid to the treasury", async () => {
    const tokenId = 7; // listed by the demo seed
    const price = await drop().prices(t.chain.addresses.grovehallNftAddress, tokenId);
    assert.equal(price.toString(), talvo("500").toString());
    const treasuryBefore = await token().balanceOf(t.account("treasury"));

    await t.mined(token(alice).approve(t.chain.addresses.grovehallDropAddress, price));
    await t.mined(drop(alice).purchase(t.chain.addresses.grovehallNftAddress, tokenId));
    assert.equal(await nft().ownerOf(tokenId), alice);
    assert.equal((await token().balanceOf(t.account("treasury"))).sub(treasuryBefore).toString(), price.toString());
    await assertReverts(drop(bob).purchase(t.chain.addresses.grovehallNftAddress, tokenId), drop(), "NotForSale");
  });

  test("listing is the owner's; a paused drop sells nothing", async () => {
    const tokenId = await mintTo(alice);
    await assertReverts(drop(alice).list(t.chain.addresses.grovehallNftAddress, [tokenId], talvo("1")), drop(), "OwnableUnauthorizedAccount");
    await t.mined(drop(owner).pause());
    await t.mined(token(bob).approve(t.chain.addresses.grovehallDropAddress, talvo("500")));
    await assertReverts(drop(bob).purchase(t.chain.addresses.grovehallNftAddress, 8), drop(), "EnforcedPause");
    await t.mined(drop(owner).delist(t.chain.addresses.grovehallNftAddress, [8]));
    assert.equal(await nft().ownerOf(8), owner);
  });
});
