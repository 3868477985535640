// @vitest-environment node
import { BigNumber, utils } from "ethers";
import { describe, expect, it } from "vitest";
import { ZERO_BALANCES } from "../../chain/balances";
import { isBalanceShort } from "./talvoBalance";

const talvo = (text: string, decimals = 18) => ({ units: utils.parseUnits(text, decimals), decimals });

describe("the balance check", () => {
  it.each<[string, ReturnType<typeof talvo> | null, number, boolean]>([
    ["exactly the price may pay", talvo("600"), 600, false],
    ["one token short may not", talvo("599"), 600, true],
    ["one smallest unit short may not", { units: utils.parseUnits("600", 6).sub(1), decimals: 6 }, 600, true],
    ["more than the price may pay", talvo("100000"), 600, false],
    ["a fractional price against a 6-decimal token", talvo("12.5", 6), 12.5, false],
    ["an unknown balance does not block", null, 600, false],
    ["a failed read counts as 0", ZERO_BALANCES.exact.TALVO, 600, true],
    ["a price finer than the token's decimals cannot be paid", { units: BigNumber.from(10).pow(9), decimals: 2 }, 0.001, true],
  ])("%s", (_name, balance, price, short) => {
    expect(isBalanceShort(balance, price)).toBe(short);
  });
});
