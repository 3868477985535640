// What the send form accepts, and the texts of a send through the extension.
import { utils, type BigNumber } from "ethers";
import { parseTokenAmount } from "../amounts";
import type { TokenAmount } from "../balances";
import type { SendResult } from "../walletRequests";

export const isValidRecipient = (text: string) => utils.isAddress(text.trim());

export interface AmountCheck {
  /** The amount in the token's smallest unit; null when the text is not a usable amount. */
  units: BigNumber | null;
  /** More than the balance (only known once the balance is). */
  insufficient: boolean;
  /** The text is a number with more decimals than the token has. */
  tooManyDecimals: boolean;
}

export function checkAmount(text: string, decimals: number, balance: TokenAmount | null): AmountCheck {
  const units = parseTokenAmount(text, decimals);
  const tooManyDecimals = units === null && /^\d*\.\d+$/.test(text.trim()) && text.trim().split(".")[1].length > decimals;
  return { units, insufficient: units !== null && balance !== null && units.gt(balance.units), tooManyDecimals };
}

/** Send is possible with a valid address and an amount above 0 that the balance covers. */
export function canSend(recipient: string, amount: AmountCheck): boolean {
  return isValidRecipient(recipient) && amount.units !== null && amount.units.gt(0) && !amount.insufficient;
}

/** The hash of an approved send, or the text explaining why the extension did not send. */
export function extensionReplyOutcome(reply: SendResult | undefined): { hash: string } | { error: string } {
  const hash = reply?.success ? reply.data?.txhash : undefined;
  if (hash) return { hash };
  const error = reply?.error ?? "";
  if (/reject|cancel|denied/i.test(error)) return { error: "Transaction rejected in Talvo Wallet." };
  return { error: error || "Transaction was not approved." };
}

/** The text for a send that threw before the extension answered. */
export function extensionExceptionText(failure: unknown): string {
  const message = failure instanceof Error ? failure.message : typeof failure === "string" ? failure : "";
  if (/port closed|receiving end does not exist/i.test(message)) {
    return "Talvo Wallet was closed before approving. Please try again.";
  }
  return message || "Failed to send transaction.";
}
