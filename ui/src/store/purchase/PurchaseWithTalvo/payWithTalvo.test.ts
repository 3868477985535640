// @vitest-environment node
import { ConvexError } from "convex/values";
import { describe, expect, it } from "vitest";
import type { SendResult, TransactionRequest } from "../../chain/walletRequests";
import { payWithTalvo, priceInSmallestUnit, type TalvoPaymentDeps, type TalvoPaymentInput } from "./payWithTalvo";
import {
  canPay,
  INITIAL_PURCHASE_STATE,
  payButtonLabel,
  talvoPurchaseReducer,
  type TalvoPurchaseEvent,
  type TalvoPurchaseState,
} from "./talvoPurchaseState";

const WALLET = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";
const TREASURY = "0x3C44CdDdB6a900fa2b585dd299e03d12FA4293BC";
const TOKEN = "0x5FbDB2315678afecb367f032d93F642f64180aa3";
const HASH = `0x${"ab".repeat(32)}`;

const INPUT: TalvoPaymentInput = {
  gameId: "game-1",
  walletAddress: WALLET,
  tokenAddress: TOKEN,
  chainId: 80002,
  talvoPrice: 600,
  decimals: 18,
  usdEstimate: 25.5,
};

interface Script {
  insideHost?: boolean;
  unlocked?: boolean;
  intent?: Error;
  reply?: SendResult | Error;
  receiptStatus?: number | Error;
  confirm?: (Error | "ok")[];
}

/** Deps that answer as the script says and record every outside call in order. */
function scripted(script: Script = {}) {
  const calls: string[] = [];
  const args: Record<string, unknown[]> = {};
  const note = (name: string, value?: unknown) => {
    calls.push(name);
    (args[name] ??= []).push(value);
  };
  const confirms = [...(script.confirm ?? ["ok"])];
  const deps: TalvoPaymentDeps = {
    insideHost: script.insideHost ?? false,
    ensureUnlocked: async () => {
      note("ensureUnlocked");
      return script.unlocked ?? true;
    },
    createIntent: async (intent) => {
      note("createIntent", intent);
      if (script.intent) throw script.intent;
      return { paymentId: `pay-${args.createIntent.length}`, toAddress: TREASURY };
    },
    failPayment: async (failure) => {
      note("failPayment", failure);
      throw new Error("the backend is down too"); // ignored by the flow
    },
    confirmPayment: async (confirmation) => {
      note("confirmPayment", confirmation);
      const next = confirms.shift() ?? "ok";
      if (next instanceof Error) throw next;
    },
    buildTransfer: async (transfer) => {
      note("buildTransfer", transfer);
      return { from: transfer.from, to: TOKEN, data: "0xa9059cbb", gas: "0x1" } satisfies TransactionRequest;
    },
    send: async (request, kind) => {
      note("send", { request, kind });
      const reply = script.reply ?? { success: true, data: { txhash: HASH } };
      if (reply instanceof Error) throw reply;
      return reply;
    },
    waitForReceipt: async (hash) => {
      note("waitForReceipt", hash);
      const status = script.receiptStatus ?? 1;
      if (status instanceof Error) throw status;
      return { status };
    },
  };
  return { deps, calls, args };
}

/** Runs one press from `state` and answers the state it ends in and the phases it went through. */
async function press(deps: TalvoPaymentDeps, state: TalvoPurchaseState = INITIAL_PURCHASE_STATE) {
  let current = state;
  const phases: string[] = [];
  await payWithTalvo(deps, INPUT, state.sent, (event: TalvoPurchaseEvent) => {
    current = talvoPurchaseReducer(current, event);
    if (phases.at(-1) !== current.phase) phases.push(current.phase);
  });
  return { state: current, phases };
}

describe("paying with TALVO", () => {
  it("goes through every step once: intent, transfer of the price to the intent's address, receipt, verification", async () => {
    const { deps, calls, args } = scripted();
    const { state, phases } = await press(deps);

    expect(phases).toEqual(["preparing", "signing", "confirming", "verifying", "success"]);
    expect(calls).toEqual(["createIntent", "buildTransfer", "send", "waitForReceipt", "confirmPayment"]);
    expect(args.createIntent[0]).toEqual({
      gameId: "game-1",
      walletAddress: WALLET,
      tokenAddress: TOKEN,
      chainId: 80002,
      tokenAmountWei: "600000000000000000000",
      usdEstimate: 25.5,
    });
    expect(args.buildTransfer[0]).toEqual({ from: WALLET, to: TREASURY, amount: "600000000000000000000" });
    expect(args.send[0]).toMatchObject({ kind: "WalletConfirmation", request: { chainId: "0x13882" } });
    expect(args.confirmPayment[0]).toEqual({ paymentId: "pay-1", txHash: HASH });
    expect(state.sent).toEqual({ paymentId: "pay-1", txHash: HASH });
  });

  it.each<[string, Script, { message: string | null; phase: string; reason: string }]>([
    [
      "a refusal containing 'denied'",
      { reply: { success: false, error: "User denied transaction signature" } },
      { phase: "error", message: "Transaction rejected in Talvo Wallet.", reason: "User denied transaction signature" },
    ],
    [
      "a cancel",
      { reply: { success: false, error: "Request CANCELLED by the user" } },
      { phase: "error", message: "Transaction rejected in Talvo Wallet.", reason: "Request CANCELLED by the user" },
    ],
    [
      "a locked extension in a browser",
      { reply: { success: false, error: "Wallet is locked" } },
      { phase: "error", message: "Wallet is locked. Please unlock it and try again.", reason: "Wallet is locked" },
    ],
    [
      "'LOCKED' in capitals inside the host",
      { insideHost: true, reply: { success: false, error: "WALLET LOCKED" } },
      { phase: "locked", message: null, reason: "WALLET LOCKED" },
    ],
    [
      "success without a hash",
      { reply: { success: true, data: {} } },
      { phase: "error", message: "Transaction was not approved.", reason: "Transaction was not approved" },
    ],
    [
      "another wallet error",
      { reply: { success: false, error: "insufficient funds for gas" } },
      { phase: "error", message: "insufficient funds for gas", reason: "insufficient funds for gas" },
    ],
    [
      "the extension closing before approval",
      { reply: new Error("Could not establish connection. Receiving end does not exist.") },
      {
        phase: "error",
        message: "Talvo Wallet was closed before approving. Please try again.",
        reason: "Could not establish connection. Receiving end does not exist.",
      },
    ],
  ])("%s marks the intent failed and sends nothing more", async (_name, script, expected) => {
    const { deps, calls, args } = scripted(script);
    const { state } = await press(deps);

    expect(state.phase).toBe(expected.phase);
    expect(state.error).toBe(expected.message);
    expect(state.sent).toBeNull();
    expect(args.failPayment).toEqual([{ paymentId: "pay-1", reason: expected.reason }]);
    expect(calls).not.toContain("confirmPayment");
  });

  it("a failing intent shows the backend's own text and marks nothing failed", async () => {
    const { deps, calls } = scripted({ intent: new ConvexError("This game is already in your library.") });
    const { state } = await press(deps);
    expect(state).toMatchObject({ phase: "error", error: "This game is already in your library." });
    expect(calls).toEqual(["createIntent"]);
    expect(payButtonLabel(state).text).toBe("Try Again");
  });

  it("inside the host a wallet that cannot unlock by itself goes to the locked state before any intent", async () => {
    const { deps, calls } = scripted({ insideHost: true, unlocked: false });
    const { state } = await press(deps);
    expect(state.phase).toBe("locked");
    expect(calls).toEqual(["ensureUnlocked"]);
  });

  it("a failed verification keeps the transfer; Retry Verification only confirms again, with the same id and hash", async () => {
    const { deps, calls, args } = scripted({ confirm: [new ConvexError("The transfer is not in a block yet."), "ok"] });
    const first = await press(deps);
    expect(first.state).toMatchObject({ phase: "error", error: "The transfer is not in a block yet." });
    expect(first.state.sent).toEqual({ paymentId: "pay-1", txHash: HASH });
    expect(args.failPayment).toBeUndefined();
    expect(payButtonLabel(first.state).text).toBe("Retry Verification");

    calls.length = 0;
    const retry = await press(deps, first.state);
    expect(retry.phases).toEqual(["confirming", "verifying", "success"]);
    expect(calls).toEqual(["waitForReceipt", "confirmPayment"]);
    expect(args.confirmPayment).toEqual([
      { paymentId: "pay-1", txHash: HASH },
      { paymentId: "pay-1", txHash: HASH },
    ]);
    expect(args.createIntent).toHaveLength(1);
  });

  it("a repeated verification that fails without a text says so", async () => {
    const { deps } = scripted({ confirm: [new Error(""), new Error("")] });
    const first = await press(deps);
    expect(first.state.error).toBe("Payment failed.");
    const retry = await press(deps, first.state);
    expect(retry.state).toMatchObject({ phase: "error", error: "Verification failed. Please try again." });
  });

  it("a transfer that reverted on chain is not kept: the intent is marked failed and Try Again pays anew", async () => {
    const { deps, args } = scripted({ receiptStatus: 0 });
    const { state } = await press(deps);
    expect(state).toMatchObject({ phase: "error", sent: null, error: "The TALVO transfer failed on chain. Please try again." });
    expect(args.failPayment).toEqual([{ paymentId: "pay-1", reason: "The transfer reverted on chain" }]);
    expect(args.confirmPayment).toBeUndefined();
    expect(payButtonLabel(state).text).toBe("Try Again");
  });

  it("Try Again after a refusal asks for a new intent", async () => {
    const { deps, args } = scripted({ reply: { success: false, error: "rejected" } });
    const first = await press(deps);
    await press(deps, first.state);
    expect(args.createIntent).toHaveLength(2);
    expect(args.failPayment).toEqual([
      { paymentId: "pay-1", reason: "rejected" },
      { paymentId: "pay-2", reason: "rejected" },
    ]);
  });
});

describe("the pay button", () => {
  const at = (phase: TalvoPurchaseState["phase"], sent = false): TalvoPurchaseState => ({
    ...INITIAL_PURCHASE_STATE,
    phase,
    sent: sent ? { paymentId: "p", txHash: HASH } : null,
  });

  it.each<[TalvoPurchaseState, string, boolean]>([
    [at("idle"), "Pay Now", false],
    [at("preparing"), "Preparing…", true],
    [at("signing"), "Confirm in your wallet…", true],
    [at("confirming", true), "Confirming transaction…", true],
    [at("verifying", true), "Finalizing purchase…", true],
    [at("error"), "Try Again", false],
    [at("error", true), "Retry Verification", false],
    [at("success", true), "Pay Now", false],
  ])("%o reads %s", (state, text, busy) => {
    expect(payButtonLabel(state)).toEqual({ text, busy });
  });

  it.each<[string, TalvoPurchaseState, boolean, boolean, boolean]>([
    ["idle with a wallet and enough TALVO", at("idle"), true, false, true],
    ["without a wallet", at("idle"), false, false, false],
    ["one token short", at("idle"), true, true, false],
    ["while a step runs", at("signing"), true, false, false],
    ["after success", at("success"), true, false, false],
    ["after an error", at("error"), true, false, true],
  ])("%s: enabled %s", (_name, state, walletConnected, insufficientBalance, enabled) => {
    expect(canPay(state, { walletConnected, insufficientBalance })).toBe(enabled);
  });
});

describe("the locked state", () => {
  it.each<[string, TalvoPurchaseEvent[], Partial<TalvoPurchaseState>]>([
    ["Cancel goes back to idle", [{ type: "locked" }, { type: "cancelUnlock" }], { phase: "idle" }],
    [
      "a wrong password stays locked with the message",
      [{ type: "locked" }, { type: "unlockStarted" }, { type: "unlockFailed", message: "Incorrect password." }],
      { phase: "locked", unlocking: false, unlockError: "Incorrect password." },
    ],
    [
      "an unlock returns to idle",
      [{ type: "locked" }, { type: "unlockStarted" }, { type: "unlocked" }],
      { phase: "idle", unlocking: false, unlockError: null },
    ],
  ])("%s", (_name, events, expected) => {
    expect(events.reduce(talvoPurchaseReducer, INITIAL_PURCHASE_STATE)).toMatchObject(expected);
  });
});

describe("the amount", () => {
  it.each<[number, number, string]>([
    [600, 18, "600000000000000000000"],
    [12.5, 6, "12500000"],
    [0.0000001, 18, "100000000000"],
  ])("%s TALVO with %s decimals is %s", (price, decimals, units) => {
    expect(priceInSmallestUnit(price, decimals)).toBe(units);
  });
});
