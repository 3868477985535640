// Gets a prepared transaction signed and broadcast: by the wallet extension in a browser, by the
// embedded wallet inside the desktop host (the page builds the type-2 transaction, the host signs its hash).
import { isNativeHost } from "../../core/host/nativeHost";
import { ensureUnlocked, walletCommands } from "../../launcher/wallet/embeddedWalletCommands";
import { watchSentTransaction } from "./chainActivity";
import { chainProvider, type ChainNode } from "./chainProvider";
import { signEip1559Transaction, type SignHash } from "./embeddedSigning";
import { errorMessage } from "./errorMessage";
import { sendExtensionMessage } from "./extensionRuntime";
import { embeddedFees } from "./gasRules";
import { networkConfig, type NetworkConfig } from "./networkConfig";
import type { SendResult, TransactionRequest, WalletRequestKind } from "./walletRequests";

export interface EmbeddedSenderDeps {
  node: ChainNode;
  config: NetworkConfig;
  /** Makes sure the wallet is unlocked if it can be without a password; the send goes on regardless. */
  ensureUnlocked: () => Promise<unknown>;
  signHash: SignHash;
}

const defaultDeps: EmbeddedSenderDeps = {
  node: chainProvider,
  config: networkConfig,
  ensureUnlocked,
  signHash: walletCommands.signHash,
};

/**
 * Signs `request` with the embedded wallet at the current pending nonce and EIP-1559 fees, and broadcasts
 * it. Its `gasPrice` and `value` are not used: this path sends contract calls only.
 */
export async function sendWithEmbeddedWallet(
  request: TransactionRequest,
  kind: WalletRequestKind,
  deps: EmbeddedSenderDeps = defaultDeps,
): Promise<SendResult> {
  try {
    await deps.ensureUnlocked();
    const [nonce, report] = await Promise.all([
      deps.node.getTransactionCount(request.from, "pending"),
      deps.node.getFeeData(),
    ]);
    const signed = await signEip1559Transaction(
      {
        to: request.to,
        value: 0,
        data: request.data || "0x",
        gasLimit: request.gas,
        ...embeddedFees(report),
        nonce,
        chainId: Number(deps.config.polygonChainId),
      },
      deps.signHash,
    );
    const sent = await deps.node.sendTransaction(signed);
    watchSentTransaction(sent.hash, deps.node);
    return { success: true, data: { method: kind, action: "broadcast", status: "broadcasted", txhash: sent.hash } };
  } catch (error) {
    return { success: false, error: errorMessage(error, "Transaction failed.") };
  }
}

/** The extension's reply in a browser; the embedded wallet's result inside the host. */
export async function sendTransaction(request: TransactionRequest, kind: WalletRequestKind): Promise<SendResult> {
  if (isNativeHost()) return sendWithEmbeddedWallet(request, kind);
  const reply = await sendExtensionMessage(networkConfig.talvoWalletAddress, request, kind);
  if (reply?.success && reply.data?.txhash) watchSentTransaction(reply.data.txhash);
  return reply;
}
