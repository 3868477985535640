// Builders turn a payment or marketplace step into a transaction request for the sender. Auction,
// approval and NFT requests carry a fixed 0.06 gwei gas price and 3.5 times the estimated gas.
import { BigNumber, utils, type BigNumberish } from "ethers";
import { chainProvider, type ChainNode } from "./chainProvider";
import { auctionInterface, erc20Interface, erc721Interface, playRegistryInterface } from "./contracts";
import { readFeeOverrides } from "./feeOverrides";
import { CONTRACT_GAS_FACTOR, FALLBACK_CONTRACT_GAS, FIXED_GAS_PRICE, scaleGas } from "./gasRules";
import { contractAddress, networkConfig, type NetworkConfig } from "./networkConfig";
import { tokenTransferGas } from "./tokenTransferGas";
import type { TransactionRequest } from "./walletRequests";

const hex = (value: BigNumberish) => BigNumber.from(value).toHexString();

interface Call {
  from: string;
  to: string;
  data: string;
}

/** What to do when the node cannot estimate a contract call. */
type OnFailedEstimate = "use fallback" | "fail";

export function createTransactionBuilders(node: ChainNode = chainProvider, config: NetworkConfig = networkConfig) {
  const address = (key: Parameters<typeof contractAddress>[0]) => contractAddress(key, config);

  async function estimate(call: Call, onFailure: OnFailedEstimate): Promise<BigNumber> {
    try {
      return await node.estimateGas(call);
    } catch (error) {
      if (onFailure === "fail") throw error;
      return FALLBACK_CONTRACT_GAS;
    }
  }

  /** A contract call at the fixed gas price, with 3.5 times the estimate and, if asked, the fee to show. */
  async function fixedPriceRequest(
    call: Call,
    options: { onFailedEstimate: OnFailedEstimate; showFee: boolean },
  ): Promise<TransactionRequest> {
    const gas = await estimate(call, options.onFailedEstimate);
    return {
      ...call,
      gas: hex(scaleGas(gas, CONTRACT_GAS_FACTOR)),
      gasPrice: hex(FIXED_GAS_PRICE),
      chainId: config.polygonChainIdHex,
      ...(options.showFee ? { displayFeeInMATIC: utils.formatEther(gas.mul(FIXED_GAS_PRICE)) } : {}),
    };
  }

  const asBid = (call: Call) => fixedPriceRequest(call, { onFailedEstimate: "use fallback", showFee: true });
  const auctionCall = (from: string, name: string, args: unknown[]): Call => ({
    from,
    to: address("nftAuctionAddress"),
    data: auctionInterface.encodeFunctionData(name, args),
  });
  const approveAll = (from: string, nftContract: string, operator: string): Call => ({
    from,
    to: nftContract,
    data: erc721Interface.encodeFunctionData("setApprovalForAll", [operator, true]),
  });

  return {
    /** ERC-20 `transfer` of TALVO; 1.2 times the estimate (100 000 when it fails) and the fee overrides. */
    async tokenTransfer({ from, to, amount }: { from: string; to: string; amount: BigNumberish }) {
      const call = { from, to: address("talvoTokenAddress"), data: erc20Interface.encodeFunctionData("transfer", [to, amount]) };
      const [gas, fees] = await Promise.all([tokenTransferGas(node, call), readFeeOverrides(node)]);
      const feeFields = fees.gasPrice
        ? { gasPrice: hex(fees.gasPrice) }
        : { maxFeePerGas: hex(fees.maxFeePerGas), maxPriorityFeePerGas: hex(fees.maxPriorityFeePerGas) };
      return { ...call, gas: hex(gas), ...feeFields } satisfies TransactionRequest;
    },

    /** ERC-20 `approve` (TALVO unless another token is named); a failed estimate fails the builder. */
    async tokenApproval({ from, spender, amount, token }: { from: string; spender: string; amount: BigNumberish; token?: string }) {
      const data = erc20Interface.encodeFunctionData("approve", [spender, amount]);
      return fixedPriceRequest(
        { from, to: token ?? address("talvoTokenAddress"), data },
        { onFailedEstimate: "fail", showFee: true },
      );
    },

    /** The fee of an approval at the current gas price, in POL as decimal text. */
    async approvalFeeEstimate({ from, spender, amount, token }: { from: string; spender: string; amount: BigNumberish; token?: string }) {
      const data = erc20Interface.encodeFunctionData("approve", [spender, amount]);
      const [gas, report] = await Promise.all([
        node.estimateGas({ from, to: token ?? address("talvoTokenAddress"), data }),
        node.getFeeData(),
      ]);
      const price = report.gasPrice ?? report.maxFeePerGas;
      if (!price) throw new Error("Could not fetch gas price");
      return utils.formatEther(gas.mul(price));
    },

    bid: async ({ from, auctionIndex, price }: { from: string; auctionIndex: BigNumberish; price: BigNumberish }) =>
      asBid(auctionCall(from, "bid", [auctionIndex, price])),

    cancelAuction: async ({ from, auctionIndex }: { from: string; auctionIndex: BigNumberish }) =>
      asBid(auctionCall(from, "cancellation", [auctionIndex])),

    withdrawBid: async ({ from, auctionIndex, bidIndex }: { from: string; auctionIndex: BigNumberish; bidIndex: BigNumberish }) =>
      asBid(auctionCall(from, "bidCancellation", [auctionIndex, bidIndex])),

    claimNft: async ({ from, auctionIndex }: { from: string; auctionIndex: BigNumberish }) =>
      asBid(auctionCall(from, "withdrawNft", [auctionIndex])),

    reclaimTokens: async ({ from, auctionIndex }: { from: string; auctionIndex: BigNumberish }) =>
      asBid(auctionCall(from, "withdrawToken", [auctionIndex])),

    /** Lists an NFT; its collection needs auction terms (`Deals`) with bidding minutes. */
    async listForAuction({ from, nftContract, tokenId, price }: { from: string; nftContract: string; tokenId: BigNumberish; price: BigNumberish }) {
      const auction = address("nftAuctionAddress");
      const answer = await node.call({ to: auction, data: auctionInterface.encodeFunctionData("Deals", [nftContract]) });
      const { biddingMinutes } = auctionInterface.decodeFunctionResult("Deals", answer);
      if ((biddingMinutes as BigNumber).isZero()) throw new Error("This NFT collection is not registered for auction");
      return fixedPriceRequest(auctionCall(from, "registration", [nftContract, tokenId, price]), {
        onFailedEstimate: "fail",
        showFee: false,
      });
    },

    marketplaceApproval: async ({ from, nftContract }: { from: string; nftContract: string }) =>
      asBid(approveAll(from, nftContract, address("nftAuctionAddress"))),

    /** ERC-721 `transferFrom` of the sender's NFT; a failed estimate fails the builder. */
    nftTransfer: async ({ from, nftContract, to, tokenId }: { from: string; nftContract: string; to: string; tokenId: BigNumberish }) =>
      fixedPriceRequest(
        { from, to: nftContract, data: erc721Interface.encodeFunctionData("transferFrom", [from, to, tokenId]) },
        { onFailedEstimate: "fail", showFee: false },
      ),

    playApproval: async ({ from, nftContract }: { from: string; nftContract: string }) =>
      asBid(approveAll(from, nftContract, address("playRegistryAddress"))),

    /** Registers an NFT for play, or takes it back. */
    playRegistration: async ({ from, nftContract, tokenId, register }: { from: string; nftContract: string; tokenId: BigNumberish; register: boolean }) =>
      asBid({
        from,
        to: address("playRegistryAddress"),
        data: playRegistryInterface.encodeFunctionData(register ? "register" : "unregister", [nftContract, tokenId]),
      }),
  };
}

export type TransactionBuilders = ReturnType<typeof createTransactionBuilders>;

export const transactionBuilders: TransactionBuilders = createTransactionBuilders();
