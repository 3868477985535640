// Whether the wallet's TALVO covers the price, compared exactly in the token's smallest unit.
import type { TokenAmount } from "../../chain/balances";
import { parseTokenAmount } from "../../chain/amounts";
import { priceText } from "./payWithTalvo";

/** True only when the balance is known and below the price; a wallet with exactly the price may pay. */
export function isBalanceShort(balance: TokenAmount | null, talvoPrice: number): boolean {
  if (!balance) return false;
  const price = parseTokenAmount(priceText(talvoPrice), balance.decimals);
  // A price finer than the token can count cannot be paid at all.
  return price === null || balance.units.lt(price);
}
