// Sending transactions from anvil's unlocked accounts and waiting for them to be mined.
//
// ethers 5's own `wait()` looks for receipts only when it sees the block number change. anvil
// answers eth_sendTransaction a moment before it seals the block, so when no later block follows,
// a poll that saw the new height before the wait began leaves that wait hanging for ever. Here the
// receipt is asked for directly until it exists.
import { ethers } from "ethers";

const receiptTimeoutMs = 60_000;
const receiptPollMs = 20;

export async function waitForReceipt(
  provider: ethers.providers.JsonRpcProvider,
  hash: string,
): Promise<ethers.providers.TransactionReceipt> {
  const deadline = Date.now() + receiptTimeoutMs;
  for (;;) {
    const raw = await provider.send("eth_getTransactionReceipt", [hash]);
    if (raw) {
      const receipt = provider.formatter.receipt(raw);
      if (receipt.status !== 1) throw new Error(`transaction ${hash} reverted`);
      return receipt;
    }
    if (Date.now() > deadline) throw new Error(`transaction ${hash} was not mined within ${receiptTimeoutMs} ms`);
    await new Promise((resolve) => setTimeout(resolve, receiptPollMs));
  }
}

/** Sends `request` from the unlocked account `from` and answers its receipt once mined. */
export async function sendAndWait(
  provider: ethers.providers.JsonRpcProvider,
  from: string,
  request: ethers.providers.TransactionRequest,
): Promise<ethers.providers.TransactionReceipt> {
  const hash = await provider.getSigner(from).sendUncheckedTransaction(request);
  return waitForReceipt(provider, hash);
}

/** Calls `method` of `contract` as a transaction from `from`; answers the receipt and its decoded events. */
export async function transact(
  contract: ethers.Contract,
  from: string,
  method: string,
  ...args: unknown[]
): Promise<{ receipt: ethers.providers.TransactionReceipt; events: ethers.utils.LogDescription[] }> {
  const provider = contract.provider as ethers.providers.JsonRpcProvider;
  const request = await contract.populateTransaction[method](...args);
  const receipt = await sendAndWait(provider, from, request);
  const events = receipt.logs.flatMap((log) => {
    if (log.address !== contract.address) return [];
    try {
      return [contract.interface.parseLog(log)];
    } catch {
      return []; // an event the given ABI does not describe
    }
  });
  return { receipt, events };
}
