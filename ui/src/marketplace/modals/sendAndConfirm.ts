// One chain step of an NFT modal: the wallet signs and broadcasts, then the step waits until the
// transaction is mined. A transaction the chain reverted is a failure, not a success.
import { chainProvider, type ChainNode } from "../../store/chain/chainProvider";
import { errorMessage } from "../../store/chain/errorMessage";
import { sendTransaction } from "../../store/chain/transactionSender";
import type { SendResult, TransactionRequest, WalletRequestKind } from "../../store/chain/walletRequests";

export interface StepDeps {
  send: (request: TransactionRequest, kind: WalletRequestKind) => Promise<SendResult>;
  node: Pick<ChainNode, "waitForTransaction">;
}

export const defaultStepDeps: StepDeps = { send: sendTransaction, node: chainProvider };

export type StepOutcome = { ok: true; hash: string } | { ok: false; error: string };

/** `onBroadcast` runs once the wallet has returned the transaction's hash. */
export async function sendAndConfirm(
  request: TransactionRequest,
  kind: WalletRequestKind,
  defaultError: string,
  onBroadcast: () => void,
  deps: StepDeps = defaultStepDeps,
): Promise<StepOutcome> {
  try {
    const result = await deps.send(request, kind);
    const hash = result.data?.txhash;
    if (!result.success || !hash) return { ok: false, error: result.error || defaultError };
    onBroadcast();
    const receipt = await deps.node.waitForTransaction(hash, 1);
    if (receipt && receipt.status === 0) return { ok: false, error: defaultError };
    return { ok: true, hash };
  } catch (error) {
    return { ok: false, error: errorMessage(error, defaultError) };
  }
}

export const LOCKED_WALLET_TEXT = "Your wallet is locked. Unlock it to confirm this transaction.";

/** The embedded wallet refuses to sign while locked ("Wallet is locked. Please unlock first."). */
export const isLockedWalletError = (error: string | null) => !!error && /wallet is locked/i.test(error);
