import { describe, expect, it, vi } from "vitest";
import type { TransactionRequest } from "../../store/chain/walletRequests";
import { isLockedWalletError, sendAndConfirm, type StepDeps } from "./sendAndConfirm";

const request: TransactionRequest = { from: "0x1", to: "0x2", data: "0x", gas: "0x1" };

function deps(reply: Awaited<ReturnType<StepDeps["send"]>> | Error, status = 1): StepDeps {
  return {
    send: vi.fn(async () => {
      if (reply instanceof Error) throw reply;
      return reply;
    }),
    node: { waitForTransaction: vi.fn(async () => ({ status }) as never) },
  };
}

describe("one chain step", () => {
  it("succeeds once the broadcast transaction is mined", async () => {
    const onBroadcast = vi.fn();
    const stepDeps = deps({ success: true, data: { txhash: "0xabc" } });
    await expect(sendAndConfirm(request, "WalletApproval", "Approval failed", onBroadcast, stepDeps)).resolves.toEqual({ ok: true, hash: "0xabc" });
    expect(stepDeps.send).toHaveBeenCalledWith(request, "WalletApproval");
    expect(onBroadcast).toHaveBeenCalledOnce();
    expect(stepDeps.node.waitForTransaction).toHaveBeenCalledWith("0xabc", 1);
  });

  it.each<[string, Parameters<typeof deps>[0], number, string]>([
    ["the sender's error", { success: false, error: "Wallet is locked. Please unlock first." }, 1, "Wallet is locked. Please unlock first."],
    ["the default error without one", { success: false }, 1, "Bid failed"],
    ["a reply without a hash", { success: true, data: {} }, 1, "Bid failed"],
    ["a thrown error's text", new Error("port closed"), 1, "port closed"],
    ["a reverted transaction", { success: true, data: { txhash: "0xdef" } }, 0, "Bid failed"],
  ])("fails with %s", async (_case, reply, status, error) => {
    await expect(sendAndConfirm(request, "WalletConfirmation", "Bid failed", () => {}, deps(reply, status))).resolves.toEqual({ ok: false, error });
  });

  it.each([
    ["Wallet is locked. Please unlock first.", true],
    ["WALLET IS LOCKED", true],
    ["Bid failed", false],
    [null, false],
  ])("%j is a locked wallet: %s", (text, locked) => {
    expect(isLockedWalletError(text)).toBe(locked);
  });
});
