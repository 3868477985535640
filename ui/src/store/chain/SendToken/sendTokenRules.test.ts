// @vitest-environment node
import { utils } from "ethers";
import { describe, expect, it } from "vitest";
import { canSend, checkAmount, extensionExceptionText, extensionReplyOutcome } from "./sendTokenRules";
import type { SendResult } from "../walletRequests";

const recipient = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";
const balance = { units: utils.parseEther("2"), decimals: 18 };

describe("amount and send rules", () => {
  it.each<[string, string, string, boolean]>([
    ["a valid address and an amount within the balance", recipient, "1.5", true],
    ["the whole balance", recipient, "2", true],
    ["more than the balance", recipient, "2.000000000000000001", false],
    ["zero", recipient, "0", false],
    ["an invalid address", "0x1234", "1", false],
    ["an address with a broken checksum", "0x70997970c51812dc3A010C7d01b50e0d17dc79C8", "1", false],
    ["too many decimals", recipient, "0.0000000000000000001", false],
  ])("%s", (_, address, amount, expected) => {
    expect(canSend(address, checkAmount(amount, 18, balance))).toBe(expected);
  });

  it("tells too many decimals apart from other bad amounts", () => {
    expect(checkAmount("1.1234567", 6, balance)).toMatchObject({ units: null, tooManyDecimals: true, insufficient: false });
    expect(checkAmount("abc", 6, balance)).toMatchObject({ units: null, tooManyDecimals: false });
    expect(checkAmount("3", 18, balance)).toMatchObject({ insufficient: true });
  });
});

describe("extension replies", () => {
  it.each<[string, SendResult | undefined, object]>([
    ["success with a hash", { success: true, data: { txhash: "0xabc" } }, { hash: "0xabc" }],
    ["success without a hash counts as failure", { success: true, data: {} }, { error: "Transaction was not approved." }],
    ["a hash without success counts as failure", { success: false, data: { txhash: "0xabc" } }, { error: "Transaction was not approved." }],
    ["the user rejected", { success: false, error: "User Rejected the request" }, { error: "Transaction rejected in Talvo Wallet." }],
    ["the user cancelled", { success: false, error: "CANCELLED" }, { error: "Transaction rejected in Talvo Wallet." }],
    ["permission denied", { success: false, error: "Access denied" }, { error: "Transaction rejected in Talvo Wallet." }],
    ["another error is shown as it is", { success: false, error: "insufficient funds" }, { error: "insufficient funds" }],
    ["no reply at all", undefined, { error: "Transaction was not approved." }],
  ])("%s", (_, reply, expected) => {
    expect(extensionReplyOutcome(reply)).toEqual(expected);
  });

  it.each<[string, unknown, string]>([
    ["a closed port", new Error("The message port closed before a response was received."), "Talvo Wallet was closed before approving. Please try again."],
    ["no receiving end", new Error("Could not establish connection. Receiving end does not exist."), "Talvo Wallet was closed before approving. Please try again."],
    ["another error", new Error("Chrome runtime not available"), "Chrome runtime not available"],
    ["an error without text", new Error(""), "Failed to send transaction."],
    ["a thrown non-error", 42, "Failed to send transaction."],
  ])("an exception: %s", (_, failure, expected) => {
    expect(extensionExceptionText(failure)).toBe(expected);
  });
});
