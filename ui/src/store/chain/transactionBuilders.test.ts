// @vitest-environment node
import { BigNumber, utils } from "ethers";
import { describe, expect, it, vi } from "vitest";
import { auctionInterface, erc20Interface, erc721Interface, playRegistryInterface } from "./contracts";
import { networkConfig, type NetworkConfig } from "./networkConfig";
import { fakeChainNode, gwei } from "./testing/fakeChainNode";
import { createTransactionBuilders } from "./transactionBuilders";

const config: NetworkConfig = {
  ...networkConfig,
  talvoTokenAddress: "0x5FbDB2315678afecb367f032d93F642f64180aa3",
  nftAuctionAddress: "0x9fE46736679d2D9a65F0992F2272dE9f3c7fa6e0",
  playRegistryAddress: "0xCf7Ed3AccA5a467e9e704C703E8D87F634fB0Fc9",
};
const from = "0x3C44CdDdB6a900fa2b585dd299e03d12FA4293BC";
const nft = "0xe7f1725E7734CE288F8367e1Bb143E90bb3F0512";
const spender = config.nftAuctionAddress;
const FIXED_PRICE = "0x03938700"; // 60 000 000 wei
const decimalGas = (hex: string) => BigNumber.from(hex).toNumber();

type Builders = ReturnType<typeof createTransactionBuilders>;

// Builders whose gas column reads "as bid": 500 000 when the estimate fails, a display fee, the chain id.
const asBid: [string, (b: Builders) => Promise<unknown>, string, string][] = [
  ["bid", (b) => b.bid({ from, auctionIndex: 3, price: 150 }), config.nftAuctionAddress, auctionInterface.encodeFunctionData("bid", [3, 150])],
  ["cancel auction", (b) => b.cancelAuction({ from, auctionIndex: 3 }), config.nftAuctionAddress, auctionInterface.encodeFunctionData("cancellation", [3])],
  ["withdraw bid", (b) => b.withdrawBid({ from, auctionIndex: 3, bidIndex: 2 }), config.nftAuctionAddress, auctionInterface.encodeFunctionData("bidCancellation", [3, 2])],
  ["claim NFT", (b) => b.claimNft({ from, auctionIndex: 3 }), config.nftAuctionAddress, auctionInterface.encodeFunctionData("withdrawNft", [3])],
  ["reclaim tokens", (b) => b.reclaimTokens({ from, auctionIndex: 3 }), config.nftAuctionAddress, auctionInterface.encodeFunctionData("withdrawToken", [3])],
  ["marketplace approval", (b) => b.marketplaceApproval({ from, nftContract: nft }), nft, erc721Interface.encodeFunctionData("setApprovalForAll", [config.nftAuctionAddress, true])],
  ["play approval", (b) => b.playApproval({ from, nftContract: nft }), nft, erc721Interface.encodeFunctionData("setApprovalForAll", [config.playRegistryAddress, true])],
  ["play registration", (b) => b.playRegistration({ from, nftContract: nft, tokenId: 6, register: true }), config.playRegistryAddress, playRegistryInterface.encodeFunctionData("register", [nft, 6])],
  ["play unregistration", (b) => b.playRegistration({ from, nftContract: nft, tokenId: 6, register: false }), config.playRegistryAddress, playRegistryInterface.encodeFunctionData("unregister", [nft, 6])],
];

describe("builders at the fixed gas price", () => {
  it.each(asBid)("%s: 3.5 × the estimate, the fixed price, the chain id and the display fee", async (_, build, to, data) => {
    const { node, estimates } = fakeChainNode({ estimate: 100_001 });
    expect(await build(createTransactionBuilders(node, config))).toEqual({
      from,
      to,
      data,
      gas: BigNumber.from(350_004).toHexString(),
      gasPrice: FIXED_PRICE,
      chainId: "0x13882",
      displayFeeInMATIC: utils.formatEther(BigNumber.from(100_001).mul(60_000_000)),
    });
    expect(estimates).toEqual([{ from, to, data }]);
  });

  it.each(asBid)("%s: a failed estimate counts as 500 000", async (_, build) => {
    const { node } = fakeChainNode({ estimate: new Error("execution reverted") });
    const request = (await build(createTransactionBuilders(node, config))) as { gas: string; displayFeeInMATIC: string };
    expect(decimalGas(request.gas)).toBe(1_750_000);
    expect(request.displayFeeInMATIC).toBe("0.00003");
  });

  it.each<[string, (b: Builders) => Promise<unknown>]>([
    ["token approval", (b) => b.tokenApproval({ from, spender, amount: 5 })],
    ["NFT transfer", (b) => b.nftTransfer({ from, nftContract: nft, to: spender, tokenId: 4 })],
    ["list for auction", (b) => b.listForAuction({ from, nftContract: nft, tokenId: 4, price: 10 })],
  ])("%s fails when the estimate fails", async (_, build) => {
    const { node } = fakeChainNode({
      estimate: new Error("execution reverted: not the owner"),
      call: () => auctionInterface.encodeFunctionResult("Deals", [250, 60, from]),
    });
    await expect(build(createTransactionBuilders(node, config))).rejects.toThrow("not the owner");
  });

  it("token approval shows its fee; NFT transfer and listing do not", async () => {
    const { node } = fakeChainNode({ estimate: 40_000, call: () => auctionInterface.encodeFunctionResult("Deals", [250, 60, from]) });
    const builders = createTransactionBuilders(node, config);
    expect(await builders.tokenApproval({ from, spender, amount: 5 })).toMatchObject({
      to: config.talvoTokenAddress,
      data: erc20Interface.encodeFunctionData("approve", [spender, 5]),
      gas: BigNumber.from(140_000).toHexString(),
      displayFeeInMATIC: "0.0000024",
    });
    const transfer = await builders.nftTransfer({ from, nftContract: nft, to: spender, tokenId: 4 });
    expect(transfer.data).toBe(erc721Interface.encodeFunctionData("transferFrom", [from, spender, 4]));
    expect(transfer).not.toHaveProperty("displayFeeInMATIC");
    const listing = await builders.listForAuction({ from, nftContract: nft, tokenId: 4, price: 10 });
    expect(listing).toMatchObject({ to: config.nftAuctionAddress, gasPrice: FIXED_PRICE, chainId: "0x13882" });
    expect(listing).not.toHaveProperty("displayFeeInMATIC");
  });

  it("refuses to list an NFT whose collection has no bidding minutes", async () => {
    const { node, estimates } = fakeChainNode({ call: () => auctionInterface.encodeFunctionResult("Deals", [0, 0, from]) });
    await expect(
      createTransactionBuilders(node, config).listForAuction({ from, nftContract: nft, tokenId: 4, price: 10 }),
    ).rejects.toThrow("This NFT collection is not registered for auction");
    expect(estimates).toHaveLength(0);
  });

  it("names a contract the build has no address for", async () => {
    const { node } = fakeChainNode();
    const unconfigured = createTransactionBuilders(node, { ...config, nftAuctionAddress: "" });
    await expect(unconfigured.bid({ from, auctionIndex: 1, price: 1 })).rejects.toThrow(
      "The nftAuctionAddress contract is not configured",
    );
  });
});

describe("token transfer", () => {
  it("carries 1.2 × the estimate and EIP-1559 fee overrides, without a chain id", async () => {
    const { node } = fakeChainNode({ estimate: 51_234 });
    const request = await createTransactionBuilders(node, config).tokenTransfer({ from, to: spender, amount: 7 });
    expect(request).toEqual({
      from,
      to: config.talvoTokenAddress,
      data: erc20Interface.encodeFunctionData("transfer", [spender, 7]),
      gas: BigNumber.from(61_481).toHexString(),
      maxFeePerGas: gwei(45).toHexString(),
      maxPriorityFeePerGas: gwei(25).toHexString(),
    });
  });

  it("falls back to 100 000 gas and a 30 gwei gas price when the node cannot tell", async () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { node } = fakeChainNode({ estimate: new Error("no"), fees: new Error("fee history unavailable") });
    const request = await createTransactionBuilders(node, config).tokenTransfer({ from, to: spender, amount: 7 });
    expect(decimalGas(request.gas)).toBe(100_000);
    expect(request.gasPrice).toBe(gwei(30).toHexString());
    expect(request).not.toHaveProperty("maxFeePerGas");
    expect(logged).toHaveBeenCalledWith("[web3] getFeeOverrides error — using gasPrice fallback:", expect.any(Error));
  });
});

describe("approval fee estimate", () => {
  it.each<[string, Record<string, BigNumber | null>, string]>([
    ["the gas price", { gasPrice: gwei(40), maxFeePerGas: gwei(90) }, "0.0016"],
    ["else the max fee", { gasPrice: null, maxFeePerGas: gwei(90) }, "0.0036"],
  ])("prices the estimate with %s", async (_, fees, expected) => {
    const { node } = fakeChainNode({ estimate: 40_000, fees });
    expect(await createTransactionBuilders(node, config).approvalFeeEstimate({ from, spender, amount: 1 })).toBe(expected);
  });

  it("fails without any price", async () => {
    const { node } = fakeChainNode({ fees: { gasPrice: null, maxFeePerGas: null } });
    await expect(createTransactionBuilders(node, config).approvalFeeEstimate({ from, spender, amount: 1 })).rejects.toThrow(
      "Could not fetch gas price",
    );
  });
});
