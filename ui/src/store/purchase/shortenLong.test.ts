// @vitest-environment node
import { describe, expect, it } from "vitest";
import { shortenLong } from "./shortenLong";

describe("shortened hashes and addresses", () => {
  it.each([
    [`0x${"ab".repeat(31)}cdef`, "0xabab…cdef"],
    ["0x70997970C51812dc3A010C7d01b50e0d17dc79C8", "0x7099…79C8"],
    ["0x12345678901", "0x12345678901"],
    ["0x1234567890a", "0x1234567890a"],
    ["0x1234567890ab", "0x1234…90ab"],
  ])("%s → %s", (text, shown) => {
    expect(shortenLong(text)).toBe(shown);
  });
});
