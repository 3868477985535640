// @vitest-environment node
import { BigNumber, utils } from "ethers";
import { describe, expect, it } from "vitest";
import { formatUpTo, formatUsd, maxAmount, parseTokenAmount } from "./amounts";

const pol = (text: string) => ({ units: utils.parseEther(text), decimals: 18 });

describe("parseTokenAmount", () => {
  it.each<[string, number, string | null]>([
    ["1.5", 18, "1500000000000000000"],
    [" 2 ", 6, "2000000"],
    [".25", 2, "25"],
    ["3.", 2, "300"],
    ["0.123", 2, null], // more decimals than the token has
    ["0.000000000000000000001", 18, null],
    ["", 18, null],
    ["-1", 18, null],
    ["1e3", 18, null],
    ["1,000", 18, null],
    ["abc", 18, null],
  ])("%j with %i decimals → %s", (text, decimals, expected) => {
    expect(parseTokenAmount(text, decimals)?.toString() ?? null).toBe(expected);
  });
});

describe("MAX", () => {
  it.each<[string, "POL" | "TALVO", { units: BigNumber; decimals: number }, string]>([
    ["POL keeps 0.001 back for gas", "POL", pol("1.5"), "1.499"],
    ["a POL balance below the reserve fills 0", "POL", pol("0.0005"), "0"],
    ["a POL balance of exactly the reserve fills 0", "POL", pol("0.001"), "0"],
    ["TALVO fills the whole balance", "TALVO", { units: utils.parseUnits("10000.123456789012345678", 18), decimals: 18 }, "10000.123456789012345678"],
    ["TALVO with its own decimals", "TALVO", { units: BigNumber.from(1_234_500), decimals: 6 }, "1.2345"],
    ["an empty TALVO balance fills 0", "TALVO", { units: BigNumber.from(0), decimals: 18 }, "0"],
  ])("%s", (_, symbol, balance, expected) => {
    expect(maxAmount(symbol, balance)).toBe(expected);
  });
});

describe("display formats", () => {
  it("limits decimals without padding and groups thousands", () => {
    expect(formatUpTo(10000, 4)).toBe("10,000");
    expect(formatUpTo(0.123456789, 6)).toBe("0.123457");
    expect(formatUpTo(1.5, 4)).toBe("1.5");
  });

  it("prints dollars with a fixed number of decimals", () => {
    expect(formatUsd(0.0425, 5)).toBe("$0.04250");
    expect(formatUsd(425.0000001, 2)).toBe("$425.00");
  });
});
