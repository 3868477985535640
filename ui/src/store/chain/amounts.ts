// Amounts typed by the user and amounts shown to the user.
import { BigNumber, utils } from "ethers";
import type { TokenAmount } from "./balances";
import type { TokenSymbol } from "./tokenList";

/** POL left for gas when MAX fills a POL amount. */
export const POL_GAS_RESERVE = utils.parseEther("0.001");

/**
 * The typed amount in the token's smallest unit, or null when it is not a plain non-negative decimal
 * number with at most `decimals` decimals.
 */
export function parseTokenAmount(text: string, decimals: number): BigNumber | null {
  const trimmed = text.trim();
  if (!/^(\d+\.?\d*|\.\d+)$/.test(trimmed)) return null;
  try {
    return utils.parseUnits(trimmed, decimals);
  } catch {
    return null;
  }
}

/** Exact decimal text of an amount, without trailing zeros ("1.5", "0"). */
export function exactDecimalText({ units, decimals }: TokenAmount): string {
  const text = utils.formatUnits(units, decimals);
  return text.includes(".") ? text.replace(/\.?0+$/, "") : text;
}

/** What MAX fills in: the whole balance, but for POL the balance minus 0.001 (not below 0) for gas. */
export function maxAmount(symbol: TokenSymbol, balance: TokenAmount): string {
  if (symbol !== "POL") return exactDecimalText(balance);
  const rest = balance.units.sub(POL_GAS_RESERVE);
  return exactDecimalText({ units: rest.isNegative() ? BigNumber.from(0) : rest, decimals: balance.decimals });
}

/** A number with at most `maxDecimals` decimals and thousands separators ("10,000", "0.1234"). */
export function formatUpTo(value: number, maxDecimals: number): string {
  return value.toLocaleString("en-US", { maximumFractionDigits: maxDecimals });
}

/** "$" and exactly `decimals` decimals. */
export function formatUsd(value: number, decimals: number): string {
  return `$${value.toFixed(decimals)}`;
}
