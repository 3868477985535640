// Paying for a game with TALVO on chain: the network the platform accepts, the amount a price
// comes to, the address each payment is received at, and whether a mined transaction pays it.
//
// Every payment intent gets a receiving address of its own, derived from the platform's extended
// public key (`TALVO_PAYMENT_XPUB`) at the intent's sequence number. A transfer to that address can
// only be meant for that intent, so nobody can claim a transfer someone else sent for their own
// purchase, and a transfer made for anything else (a drop sale, a deposit) never pays a game. The
// backend holds no private key: whoever keeps the matching extended private key collects the funds.
import { ConvexError } from "convex/values";
import { ethers } from "ethers";
import { env } from "../_generated/server";

export const NOT_CONFIGURED_MESSAGE = "Paying with TALVO is not available on this platform.";

export interface TalvoNetwork {
  rpcUrl: string;
  chainId: number;
  tokenAddress: string;
  tokenDecimals: number;
  receivingXpub: string;
}

/** The settings of the backend's environment, or a page-readable refusal when one is missing. */
export function talvoNetwork(): TalvoNetwork {
  const rpcUrl = env.TALVO_CHAIN_RPC_URL;
  const chainId = Number(env.TALVO_CHAIN_ID);
  const tokenAddress = env.TALVO_TOKEN_ADDRESS;
  const tokenDecimals = Number(env.TALVO_TOKEN_DECIMALS ?? "18");
  const receivingXpub = env.TALVO_PAYMENT_XPUB;
  if (
    !rpcUrl ||
    !Number.isSafeInteger(chainId) ||
    !tokenAddress ||
    !isAddress(tokenAddress) ||
    !Number.isInteger(tokenDecimals) ||
    tokenDecimals < 0 ||
    tokenDecimals > 36 ||
    !receivingXpub
  ) {
    throw new ConvexError(NOT_CONFIGURED_MESSAGE);
  }
  return { rpcUrl, chainId, tokenAddress, tokenDecimals, receivingXpub };
}

export function isAddress(text: string): boolean {
  return /^0x[0-9a-fA-F]{40}$/.test(text);
}

export function sameAddress(a: string, b: string): boolean {
  return a.toLowerCase() === b.toLowerCase();
}

/** The receiving address of the intent with sequence number `index`, as checksum text. */
export function receivingAddress(xpub: string, index: number): string {
  return ethers.utils.HDNode.fromExtendedKey(xpub).derivePath(String(index)).address;
}

/**
 * A decimal number of whole tokens in the token's smallest unit, or null when the number has more
 * decimals than the token (no transfer could pay it exactly).
 */
export function tokenUnits(amount: number, decimals: number): bigint | null {
  if (!Number.isFinite(amount) || amount < 0) return null;
  // The shortest text that reads back as the same number, without an exponent.
  const text = /e/i.test(String(amount)) ? amount.toFixed(Math.min(100, decimals + 1)).replace(/\.?0+$/, "") : String(amount);
  const [whole, fraction = ""] = text.split(".");
  if (fraction.length > decimals) return null;
  return BigInt(whole + fraction.padEnd(decimals, "0"));
}

/** A decimal text of a whole number of smallest units, as the page sends amounts. */
export function parseUnitsText(text: string): bigint | null {
  return /^[0-9]{1,78}$/.test(text) ? BigInt(text) : null;
}

/** The fields of a JSON-RPC transaction receipt the check reads. */
export interface ReceiptLog {
  address: string;
  topics: string[];
  data: string;
  removed?: boolean;
}
export interface Receipt {
  status?: string;
  logs: ReceiptLog[];
}

/** keccak256("Transfer(address,address,uint256)") */
export const TRANSFER_TOPIC = "0xddf252ad1be2c89b69c2b068fc378daa952ba7f163c4a11628f55a4df523b3ef";

function topicAddress(topic: string): string | null {
  return /^0x0{24}[0-9a-fA-F]{40}$/.test(topic) ? `0x${topic.slice(26)}` : null;
}

export interface ExpectedTransfer {
  tokenAddress: string;
  from: string;
  to: string;
  amount: bigint;
}

/**
 * Why the receipt does not pay the expected transfer, or null when it does: the transaction
 * succeeded and one `Transfer` log of the token moves at least the amount from the payer to the
 * receiving address.
 */
export function transferProblem(receipt: Receipt, expected: ExpectedTransfer): string | null {
  if (receipt.status !== "0x1") return "The transaction failed on the network, so nothing was paid.";
  const transfers = receipt.logs.flatMap((log) => {
    if (log.removed || !sameAddress(log.address, expected.tokenAddress)) return [];
    if (log.topics.length !== 3 || log.topics[0].toLowerCase() !== TRANSFER_TOPIC) return [];
    const from = topicAddress(log.topics[1]);
    const to = topicAddress(log.topics[2]);
    if (from === null || to === null || !/^0x[0-9a-fA-F]{1,64}$/.test(log.data)) return [];
    return [{ from, to, value: BigInt(log.data) }];
  });
  const toPaymentAddress = transfers.filter((transfer) => sameAddress(transfer.to, expected.to));
  if (toPaymentAddress.length === 0) return "This transaction does not send TALVO to the payment address.";
  const fromPayer = toPaymentAddress.filter((transfer) => sameAddress(transfer.from, expected.from));
  if (fromPayer.length === 0) return "This transaction was not sent from the wallet of this payment.";
  if (!fromPayer.some((transfer) => transfer.value >= expected.amount)) {
    return "This transaction pays less than the game's TALVO price.";
  }
  return null;
}

/** Reads a transaction receipt from the network's JSON-RPC endpoint; null while it is not mined. */
export async function fetchReceipt(rpcUrl: string, txHash: string): Promise<Receipt | null> {
  let body: { result?: Receipt | null; error?: { message?: string } };
  try {
    const response = await fetch(rpcUrl, {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify({ jsonrpc: "2.0", id: 1, method: "eth_getTransactionReceipt", params: [txHash] }),
    });
    if (!response.ok) throw new Error(`status ${response.status}`);
    body = await response.json();
  } catch {
    throw new ConvexError("The network could not be reached to verify the payment. Please try again.");
  }
  if (body.error) throw new ConvexError("The network could not be reached to verify the payment. Please try again.");
  const receipt = body.result ?? null;
  if (receipt !== null && !Array.isArray(receipt.logs)) {
    throw new ConvexError("The network sent an unreadable receipt. Please try again.");
  }
  return receipt;
}
