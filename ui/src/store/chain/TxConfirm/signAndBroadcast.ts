import { ensureUnlocked, walletCommands } from "../../../launcher/wallet/embeddedWalletCommands";
import { chainProvider, createChainProvider, type ChainNode } from "../chainProvider";
import { watchSentTransaction } from "../chainActivity";
import { signEip1559Transaction, type SignHash } from "../embeddedSigning";
import { networkConfig } from "../networkConfig";
import type { TxConfirmParams } from "./txConfirmParams";

export type ConfirmPhase = "signing" | "broadcasting";

export interface ConfirmDeps {
  ensureUnlocked: () => Promise<unknown>;
  signHash: SignHash;
  nodeFor: (rpcUrl: string) => Pick<ChainNode, "sendTransaction" | "waitForTransaction">;
}

const defaultDeps: ConfirmDeps = {
  ensureUnlocked,
  signHash: walletCommands.signHash,
  nodeFor: (rpcUrl) => (rpcUrl === networkConfig.rpcUrl ? chainProvider : createChainProvider(rpcUrl)),
};

/** Signs the confirmed transaction with the embedded wallet and broadcasts it; resolves with its hash. */
export async function signAndBroadcast(
  params: TxConfirmParams,
  onPhase: (phase: ConfirmPhase) => void,
  deps: ConfirmDeps = defaultDeps,
): Promise<string> {
  onPhase("signing");
  await deps.ensureUnlocked();
  const signed = await signEip1559Transaction(
    {
      to: params.to,
      value: params.value || 0,
      data: params.data,
      gasLimit: params.gasLimit,
      maxFeePerGas: params.maxFeePerGas,
      maxPriorityFeePerGas: params.maxPriorityFeePerGas,
      nonce: params.nonce,
      chainId: params.chainId,
    },
    deps.signHash,
  );
  onPhase("broadcasting");
  const node = deps.nodeFor(params.rpcUrl);
  const sent = await node.sendTransaction(signed);
  watchSentTransaction(sent.hash, node);
  return sent.hash;
}
