import assert from "node:assert/strict";
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import net from "node:net";
import path from "node:path";
import { test } from "node:test";
import { ethers } from "ethers";
import { startChain } from "../index.ts";
import { freePort, increaseTime, startTestChain, talvo, tempDataDir, testArtifactsDir, type TestChain } from "./support.ts";

// The UI's local network record names these addresses; they must not move.
const fixedAddresses = {
  polygonContractAddress: "0x0000000000000000000000000000000000001010",
  talvoTokenAddress: "0x5FbDB2315678afecb367f032d93F642f64180aa3",
  grovehallNftAddress: "0xe7f1725E7734CE288F8367e1Bb143E90bb3F0512",
  nftAuctionAddress: "0x9fE46736679d2D9a65F0992F2272dE9f3c7fa6e0",
  playRegistryAddress: "0xCf7Ed3AccA5a467e9e704C703E8D87F634fB0Fc9",
  nftTransferAddress: "0xDc64a140Aa3E981100a9becA4E685f962f0cF6C9",
  grovehallDropAddress: "0x5FC8d32690cc91D4c39d9d3abcBD16989F875707",
  multiTransferAddress: "0x0165878A594ca255338adfa4d48449f69242Eb8F",
};

/** Restarts the chain of `t` on the same data folder and port, collecting its log lines. */
async function restart(t: TestChain, log: string[] = []) {
  await t.chain.close();
  return startChain({ dataDir: t.dataDir, port: Number(new URL(t.chain.rpcUrl).port), log: (line) => log.push(line), artifactsDir: testArtifactsDir });
}

const talvoBalance = (t: TestChain, address: string) => t.contract("TalvoToken", "talvoTokenAddress").balanceOf(address) as Promise<ethers.BigNumber>;

test("a fresh chain: chain id 80002, EIP-1559 blocks, fixed addresses and the demo state", async () => {
  const t = await startTestChain();
  try {
    assert.equal(t.chain.chainId, 80002);
    assert.equal(await t.provider.send("eth_chainId", []), "0x13882");
    assert.ok((await t.provider.getBlock("latest")).baseFeePerGas, "blocks carry a base fee");
    assert.deepEqual(t.chain.addresses, fixedAddresses);

    const token = t.contract("TalvoToken", "talvoTokenAddress");
    assert.deepEqual([await token.name(), await token.symbol(), await token.decimals()], ["Talvo", "TALVO", 18]);
    assert.equal((await talvoBalance(t, t.account("demo-1"))).toString(), talvo("100000").toString());
    // demo-2 bought a parcel (300), won the ended auction (175) and was outbid in a running one (150).
    assert.equal((await talvoBalance(t, t.account("demo-2"))).toString(), talvo("99375").toString(), "demo-2 holds its bids");
    assert.ok((await t.provider.getBalance(t.account("demo-3"))).gt(ethers.utils.parseEther("1000")), "demo accounts hold POL");

    const nft = t.contract("GrovehallNft", "grovehallNftAddress");
    const owners = await Promise.all([1, 2, 3, 4, 5, 6, 7, 8, 9].map((id) => nft.ownerOf(id)));
    const { nftAuctionAddress, playRegistryAddress, grovehallDropAddress } = t.chain.addresses;
    const demo2 = t.account("demo-2");
    assert.deepEqual(owners, [nftAuctionAddress, nftAuctionAddress, nftAuctionAddress, demo2, demo2, playRegistryAddress, grovehallDropAddress, grovehallDropAddress, grovehallDropAddress]);
    assert.deepEqual([await nft.ownerOf(10), await nft.ownerOf(12)], [t.account("demo-3"), grovehallDropAddress], "land parcels: one sold, one for sale");

    const uri: string = await nft.tokenURI(1);
    const metadata = JSON.parse(Buffer.from(uri.replace("data:application/json;base64,", ""), "base64").toString());
    assert.equal(metadata.name, "Lantern Fox");
    assert.match(metadata.image, /^data:image\/svg\+xml;base64,/);
    assert.deepEqual(metadata.attributes.find((a: { trait_type: string }) => a.trait_type === "GAME"), { trait_type: "GAME", value: "Hollow Lantern" });

    const auction = t.contract("NftAuction", "nftAuctionAddress");
    const [ended, withBids, withoutBid] = [await auction.Auctions(1), await auction.Auctions(2), await auction.Auctions(3)];
    const now = (await t.provider.getBlock("latest")).timestamp;
    assert.ok(ended.endTime.toNumber() < now && !ended.complete, "the first auction has ended and waits for its winner");
    assert.deepEqual([ended.highestBid.toString(), ended.bidIdx.toNumber()], [talvo("175").toString(), 2]);
    assert.ok(withBids.endTime.toNumber() > now);
    assert.deepEqual([withBids.highestBid.toString(), withBids.bidIdx.toNumber()], [talvo("210").toString(), 2]);
    assert.deepEqual([withoutBid.highestBid.toString(), withoutBid.bidIdx.toNumber()], ["0", 0]);
  } finally {
    await t.stop();
  }
});

test("state survives a restart, a killed platform and a killed node; nothing is redeployed", async () => {
  const t = await startTestChain();
  const recipient = ethers.Wallet.createRandom().address;
  try {
    await t.chain.fundAddress(recipient, { pol: "1", talvo: "42" });
    const deployerNonce = await t.provider.getTransactionCount(t.account("deployer"));

    const log: string[] = [];
    t.chain = await restart(t, log);
    assert.ok(log.some((line) => line.includes("contracts loaded")), log.join("\n"));
    assert.equal((await talvoBalance(t, recipient)).toString(), talvo("42").toString());
    assert.equal(await t.provider.getTransactionCount(t.account("deployer")), deployerNonce);

    // A platform killed outright leaves its node running; the next start stops it and goes on.
    const leftover = Number(readFileSync(path.join(t.dataDir, "chain", "anvil.pid"), "utf8"));
    const second = await startChain({ dataDir: t.dataDir, port: Number(new URL(t.chain.rpcUrl).port), log: () => {}, artifactsDir: testArtifactsDir });
    assert.throws(() => process.kill(leftover, 0), "the leftover node is gone");
    t.chain = second;

    // A node killed outright loses at most the last second.
    await t.chain.fundAddress(recipient, { pol: "0", talvo: "8" });
    await new Promise((resolve) => setTimeout(resolve, 2500));
    process.kill(Number(readFileSync(path.join(t.dataDir, "chain", "anvil.pid"), "utf8")), "SIGKILL");
    t.chain = await restart(t);
    assert.equal((await talvoBalance(t, recipient)).toString(), talvo("50").toString());
  } finally {
    await t.stop();
  }
});

test("a clock moved ahead keeps running from where it stood after a restart", async () => {
  const t = await startTestChain();
  try {
    const day = 24 * 60 * 60;
    await increaseTime(t.provider, day);
    const before = (await t.provider.getBlock("latest")).timestamp;
    t.chain = await restart(t);
    await t.provider.send("evm_mine", []);
    const after = (await t.provider.getBlock("latest")).timestamp;
    const wall = Math.floor(Date.now() / 1000);
    // Without the resumed clock the new block would sit one second after the last one for a day.
    assert.ok(after >= before && after > wall + day - 120, `block at ${after}, last before the restart ${before}, wall clock ${wall}`);
  } finally {
    await t.stop();
  }
});

test("chain state without a deployment record is kept aside and the chain starts fresh", async () => {
  const t = await startTestChain();
  const recipient = ethers.Wallet.createRandom().address;
  try {
    await t.chain.fundAddress(recipient, { pol: "0", talvo: "5" });
    rmSync(path.join(t.dataDir, "chain", "deployment.json"));
    const log: string[] = [];
    t.chain = await restart(t, log);
    assert.ok(log.some((line) => line.includes("contracts deployed")), log.join("\n"));
    assert.ok(existsSync(path.join(t.dataDir, "chain", "anvil-state.json.unfinished")));
    assert.deepEqual(t.chain.addresses, fixedAddresses);
    assert.equal((await talvoBalance(t, recipient)).toString(), "0");
  } finally {
    await t.stop();
  }
});

test("a damaged state file stops the start with a clear error and stays as it was", async () => {
  const dataDir = tempDataDir();
  const stateFile = path.join(dataDir, "chain", "anvil-state.json");
  mkdirSync(path.dirname(stateFile));
  writeFileSync(stateFile, '{"block": ');
  try {
    await assert.rejects(
      startChain({ dataDir, port: await freePort(), log: () => {}, artifactsDir: testArtifactsDir }),
      /anvil stopped during start-up.*move it away/s,
    );
    assert.equal(readFileSync(stateFile, "utf8"), '{"block": ');
  } finally {
    rmSync(dataDir, { recursive: true, force: true });
  }
});

test("a port in use is reported, not fought over", async () => {
  const port = await freePort();
  const squatter = net.createServer();
  await new Promise<void>((resolve) => squatter.listen(port, "127.0.0.1", resolve));
  const dataDir = tempDataDir();
  try {
    await assert.rejects(startChain({ dataDir, port, log: () => {}, artifactsDir: testArtifactsDir }), /already in use/);
  } finally {
    squatter.close();
    rmSync(dataDir, { recursive: true, force: true });
  }
});

test("the faucet refuses what it cannot send", async () => {
  const t = await startTestChain();
  try {
    const cases = [
      { address: "0x1234", amounts: {}, error: /not an address/ },
      { address: ethers.constants.AddressZero, amounts: { talvo: "-1" }, error: /must not be negative/ },
      { address: ethers.constants.AddressZero, amounts: { pol: "0.0000000000000000001" }, error: /at most 18 decimals/ },
      { address: ethers.constants.AddressZero, amounts: { talvo: "lots" }, error: /not a decimal number/ },
    ];
    for (const { address, amounts, error } of cases) {
      await assert.rejects(t.chain.fundAddress(address, amounts), error);
    }
    const result = await t.chain.fundAddress(ethers.Wallet.createRandom().address);
    assert.deepEqual([result.polWei, result.talvoWei], [ethers.utils.parseEther("10").toString(), talvo("10000").toString()]);
  } finally {
    await t.stop();
  }
});
