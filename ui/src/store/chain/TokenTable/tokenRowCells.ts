import { formatUpTo, formatUsd } from "../amounts";

export interface TokenRowCells {
  price: string;
  balance: string;
  value: string;
}

const UNKNOWN = "—";

/** A token row's texts; anything unknown (null or undefined) shows "—". */
export function tokenRowCells(balance: number | null | undefined, usdPrice: number | null | undefined): TokenRowCells {
  const hasBalance = balance !== null && balance !== undefined;
  const hasPrice = usdPrice !== null && usdPrice !== undefined;
  return {
    price: hasPrice ? formatUsd(usdPrice, 5) : UNKNOWN,
    balance: hasBalance ? formatUpTo(balance, 4) : UNKNOWN,
    value: hasBalance && hasPrice ? formatUsd(balance * usdPrice, 2) : UNKNOWN,
  };
}
