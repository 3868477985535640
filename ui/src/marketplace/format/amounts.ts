// How marketplace amounts read: TALVO prices arrive in wei (18 decimals) as decimal strings.
import { BigNumber, utils } from "ethers";

export const TALVO_DECIMALS = 18;

/** The whole-token value of a wei amount (a decimal string or number); 0 for anything unreadable. */
export function weiToToken(wei: string | number | null | undefined): number {
  if (wei === null || wei === undefined || wei === "") return 0;
  try {
    return Number(utils.formatUnits(BigNumber.from(typeof wei === "number" ? BigInt(Math.trunc(wei)).toString() : wei), TALVO_DECIMALS));
  } catch {
    return 0;
  }
}

/** Compares two wei amounts exactly; unreadable amounts count as 0. */
export function weiValue(wei: string | number | null | undefined): bigint {
  try {
    return BigInt(typeof wei === "number" ? Math.trunc(wei) : (wei ?? 0));
  } catch {
    return 0n;
  }
}

/** English compact notation with at most 2 decimals ("1.2K", "950"). */
export function formatCompact(value: number): string {
  return new Intl.NumberFormat("en-US", { notation: "compact", maximumFractionDigits: 2 }).format(value);
}

/** At most `decimals` decimals, with thousands separators. */
export function formatTokenAmount(value: number, decimals: number): string {
  return value.toLocaleString("en-US", { maximumFractionDigits: decimals });
}

/** A POL fee given as decimal text: unchanged below 1000, else in thousands with up to 3 decimals and "K". */
export function formatPolFee(fee: string): string {
  const value = Number(fee);
  if (!(value >= 1000)) return fee;
  return `${(value / 1000).toLocaleString("en-US", { maximumFractionDigits: 3, useGrouping: false })}K`;
}

/** "$" and between `min` and `max` decimals. */
export function formatUsdRange(value: number, min: number, max: number): string {
  return `$${value.toLocaleString("en-US", { minimumFractionDigits: min, maximumFractionDigits: max })}`;
}

/** A USD total in US currency with at most 2 decimals ("$1,234.5"). */
export function formatUsdTotal(value: number): string {
  return value.toLocaleString("en-US", { style: "currency", currency: "USD", minimumFractionDigits: 0, maximumFractionDigits: 2 });
}

/** "0x1234...abcd": the form detail boxes use. */
export function shortenAddressDots(address: string): string {
  return `${address.slice(0, 6)}...${address.slice(-4)}`;
}

/** Whole TALVO typed by the user, in wei. */
export function tokenToWei(whole: string | number): BigNumber {
  return utils.parseUnits(String(whole), TALVO_DECIMALS);
}

export const sameAddress = (a: string | null | undefined, b: string | null | undefined) =>
  !!a && !!b && a.toLowerCase() === b.toLowerCase();
