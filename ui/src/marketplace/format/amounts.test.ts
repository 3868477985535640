import { describe, expect, it } from "vitest";
import { formatCompact, formatPolFee, formatTokenAmount, formatUsdRange, formatUsdTotal, sameAddress, shortenAddressDots, weiToToken, weiValue } from "./amounts";

describe("marketplace amounts", () => {
  it.each([
    ["150000000000000000000", 150],
    ["1500000000000000000", 1.5],
    ["0", 0],
    ["", 0],
    [null, 0],
    ["not a number", 0],
  ])("wei %j is %d TALVO", (wei, tokens) => {
    expect(weiToToken(wei)).toBe(tokens);
  });

  it("compares wei beyond a double's precision exactly", () => {
    expect(weiValue("100000000000000000001") > weiValue("100000000000000000000")).toBe(true);
    expect(weiValue("garbage")).toBe(0n);
  });

  it.each([
    [950, "950"],
    [1200, "1.2K"],
    [1234, "1.23K"],
    [2_500_000, "2.5M"],
    [0, "0"],
  ])("compact %d is %s", (value, text) => {
    expect(formatCompact(value)).toBe(text);
  });

  it.each([
    ["0.0123", "0.0123"],
    ["0.0000001", "0.0000001"],
    ["999.5", "999.5"],
    ["1000.0", "1K"],
    ["12345.6789", "12.346K"],
  ])("a fee of %s POL reads %s", (fee, text) => {
    expect(formatPolFee(fee)).toBe(text);
  });

  it.each([
    [1234.56789, 2, "1,234.57"],
    [0.123456, 4, "0.1235"],
    [100, 4, "100"],
  ])("%d with at most %d decimals is %s", (value, decimals, text) => {
    expect(formatTokenAmount(value, decimals)).toBe(text);
  });

  it("USD values", () => {
    expect(formatUsdRange(0.0425, 4, 6)).toBe("$0.0425");
    expect(formatUsdRange(0.04251234, 4, 6)).toBe("$0.042512");
    expect(formatUsdTotal(6375)).toBe("$6,375");
    expect(formatUsdTotal(6.375)).toBe("$6.38");
  });

  it("addresses", () => {
    expect(shortenAddressDots("0x1234567890abcdef1234567890abcdef12345678")).toBe("0x1234...5678");
    expect(sameAddress("0xABCdef", "0xabcDEF")).toBe(true);
    expect(sameAddress(null, null)).toBe(false);
  });
});
