// Funds any address with POL and TALVO from the treasury (an unlocked development account), for
// demo users' wallets created in the desktop program and for tests.
import { ethers } from "ethers";
import { sendAndWait, transact } from "./transactions.ts";

export interface FundAmounts {
  /** Whole POL, as decimal text. */
  pol?: string;
  /** Whole TALVO, as decimal text. */
  talvo?: string;
}

export interface FundResult {
  address: string;
  polWei: string;
  talvoWei: string;
  txHashes: string[];
}

export const defaultFunding = { pol: "10", talvo: "10000" };

const transferAbi = ["function transfer(address to, uint256 amount) returns (bool)"];

function parseAmount(text: string, label: string): ethers.BigNumber {
  let amount: ethers.BigNumber;
  try {
    amount = ethers.utils.parseUnits(text, 18);
  } catch {
    throw new Error(`${label} amount "${text}" is not a decimal number with at most 18 decimals`);
  }
  if (amount.isNegative()) throw new Error(`${label} amount must not be negative`);
  return amount;
}

export async function fundAddress(
  provider: ethers.providers.JsonRpcProvider,
  treasury: string,
  talvoTokenAddress: string,
  address: string,
  amounts: FundAmounts = {},
): Promise<FundResult> {
  if (!ethers.utils.isAddress(address)) throw new Error(`"${address}" is not an address`);
  const recipient = ethers.utils.getAddress(address);
  const pol = parseAmount(amounts.pol ?? defaultFunding.pol, "POL");
  const talvo = parseAmount(amounts.talvo ?? defaultFunding.talvo, "TALVO");
  const txHashes: string[] = [];
  if (!pol.isZero()) {
    txHashes.push((await sendAndWait(provider, treasury, { to: recipient, value: pol })).transactionHash);
  }
  if (!talvo.isZero()) {
    const token = new ethers.Contract(talvoTokenAddress, transferAbi, provider);
    txHashes.push((await transact(token, treasury, "transfer", recipient, talvo)).receipt.transactionHash);
  }
  return { address: recipient, polWei: pol.toString(), talvoWei: talvo.toString(), txHashes };
}
