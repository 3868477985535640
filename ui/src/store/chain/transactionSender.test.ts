import { BigNumber, utils, Wallet } from "ethers";
import { afterEach, describe, expect, it } from "vitest";
import { installFakeHost } from "../../core/host/testing/fakeHost";
import { ensureUnlocked, walletCommands } from "../../launcher/wallet/embeddedWalletCommands";
import { erc20Interface } from "./contracts";
import { networkConfig } from "./networkConfig";
import { fakeChainNode, gwei } from "./testing/fakeChainNode";
import { sendTransaction, sendWithEmbeddedWallet } from "./transactionSender";
import type { TransactionRequest } from "./walletRequests";

// The host signs with this key; the page never sees it.
const wallet = new Wallet(`0x${"42".repeat(32)}`);
const recipient = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";
const token = "0x5FbDB2315678afecb367f032d93F642f64180aa3";

const request: TransactionRequest = {
  from: wallet.address,
  to: token,
  data: erc20Interface.encodeFunctionData("transfer", [recipient, utils.parseEther("12.5")]),
  gas: "0xea60",
  gasPrice: "0x3938700",
  value: "0x1",
  chainId: "0x13882",
};

function signingHost(state: { unlocked: boolean; keychainHasPassword: boolean }) {
  return installFakeHost({
    wallet_is_unlocked: () => state.unlocked,
    wallet_try_auto_unlock: () => {
      if (!state.keychainHasPassword) return null;
      state.unlocked = true;
      return wallet.address;
    },
    wallet_sign_hash: ({ hashHex }) => {
      if (!state.unlocked) throw "Wallet is locked. Please unlock first.";
      const signature = wallet._signingKey().signDigest(hashHex as string);
      return { v: signature.recoveryParam, r: signature.r, s: signature.s };
    },
  });
}

const deps = (node: ReturnType<typeof fakeChainNode>["node"]) => ({
  node,
  config: networkConfig,
  ensureUnlocked,
  signHash: walletCommands.signHash,
});

describe("the embedded path", () => {
  it("broadcasts a type-2 transaction signed by the wallet, identical to ethers' own signing", async () => {
    signingHost({ unlocked: true, keychainHasPassword: true });
    const chain = fakeChainNode({
      nonce: 7,
      fees: { maxFeePerGas: gwei(30), maxPriorityFeePerGas: gwei(1.5), lastBaseFeePerGas: gwei(10), gasPrice: gwei(11) },
    });

    const result = await sendWithEmbeddedWallet(request, "WalletConfirmation", deps(chain.node));

    expect(chain.broadcasts).toHaveLength(1);
    const [signed] = chain.broadcasts;
    const parsed = utils.parseTransaction(signed);
    expect(parsed).toMatchObject({
      type: 2,
      from: wallet.address,
      to: token,
      nonce: 7,
      chainId: 80002,
      data: request.data,
    });
    // The request's value and gas price are not used on this path.
    expect(parsed.value.isZero()).toBe(true);
    expect(parsed.gasPrice).toBeNull();
    expect(parsed.gasLimit.toNumber()).toBe(60_000);
    expect(utils.formatUnits(parsed.maxPriorityFeePerGas!, "gwei")).toBe("25.0");
    expect(utils.formatUnits(parsed.maxFeePerGas!, "gwei")).toBe("45.0");

    const byEthers = await wallet.signTransaction({
      type: 2,
      to: token,
      value: 0,
      data: request.data,
      gasLimit: 60_000,
      maxFeePerGas: gwei(45),
      maxPriorityFeePerGas: gwei(25),
      nonce: 7,
      chainId: 80002,
    });
    expect(signed).toBe(byEthers);
    expect(result).toEqual({
      success: true,
      data: { method: "WalletConfirmation", action: "broadcast", status: "broadcasted", txhash: utils.keccak256(signed) },
    });
  });

  it("unlocks from the keychain first when the wallet is locked", async () => {
    const host = signingHost({ unlocked: false, keychainHasPassword: true });
    const chain = fakeChainNode();

    const result = await sendWithEmbeddedWallet(request, "WalletApproval", deps(chain.node));

    expect(host.callsTo("wallet_try_auto_unlock")).toHaveLength(1);
    expect(result.success).toBe(true);
    expect(utils.parseTransaction(chain.broadcasts[0]).from).toBe(wallet.address);
  });

  it("answers the host's error and broadcasts nothing when the wallet stays locked", async () => {
    signingHost({ unlocked: false, keychainHasPassword: false });
    const chain = fakeChainNode();

    const result = await sendWithEmbeddedWallet(request, "WalletApproval", deps(chain.node));

    expect(result).toEqual({ success: false, error: "Wallet is locked. Please unlock first." });
    expect(chain.broadcasts).toHaveLength(0);
  });

  it("answers the node's failure as the send's error", async () => {
    signingHost({ unlocked: true, keychainHasPassword: true });
    const chain = fakeChainNode({ fees: new Error("could not reach the node") });

    expect(await sendWithEmbeddedWallet(request, "WalletApproval", deps(chain.node))).toEqual({
      success: false,
      error: "could not reach the node",
    });
  });

  it("takes the request's hexadecimal gas limit as it is", async () => {
    signingHost({ unlocked: true, keychainHasPassword: true });
    const chain = fakeChainNode();
    await sendWithEmbeddedWallet({ ...request, gas: BigNumber.from(1_750_000).toHexString() }, "WalletApproval", deps(chain.node));
    expect(utils.parseTransaction(chain.broadcasts[0]).gasLimit.toNumber()).toBe(1_750_000);
  });
});

describe("the browser path", () => {
  afterEach(() => {
    delete window.chrome;
  });

  it("fails with a clear text without the extension runtime", async () => {
    await expect(sendTransaction(request, "WalletApproval")).rejects.toThrow("Chrome runtime not available");
  });

  it("sends the request with its kind to the extension and returns its reply", async () => {
    const messages: { id: string; message: unknown }[] = [];
    window.chrome = {
      runtime: {
        sendMessage: (id: string, message: unknown, reply: (response: unknown) => void) => {
          messages.push({ id, message });
          reply({ success: false, error: "User rejected" });
        },
      },
    };

    const result = await sendTransaction(request, "WalletApproval");

    expect(messages).toEqual([{ id: networkConfig.talvoWalletAddress, message: { ...request, type: "WalletApproval" } }]);
    expect(result).toEqual({ success: false, error: "User rejected" });
  });

  it("fails with the runtime's error message", async () => {
    const runtime = {
      lastError: null as { message: string } | null,
      sendMessage: (_id: string, _message: unknown, reply: (response: unknown) => void) => {
        runtime.lastError = { message: "Could not establish connection. Receiving end does not exist." };
        reply(undefined);
      },
    };
    window.chrome = { runtime };
    await expect(sendTransaction(request, "WalletApproval")).rejects.toThrow("Receiving end does not exist.");
  });
});
