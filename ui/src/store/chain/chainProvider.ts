// The read-only JSON-RPC connection of this page, created once: the network is fixed, so the provider
// never asks the node for its chain id.
import { providers } from "ethers";
import { networkConfig, type NetworkConfig } from "./networkConfig";

/** What chain access needs from a node; ethers' providers offer it, and tests pass a small stand-in. */
export type ChainNode = Pick<
  providers.Provider,
  "getBalance" | "call" | "estimateGas" | "getFeeData" | "getTransactionCount" | "sendTransaction" | "waitForTransaction"
>;

/** Blocks come every few seconds on Polygon (at once on the local chain): poll receipts each second. */
const POLLING_INTERVAL_MS = 1000;

export function createChainProvider(rpcUrl: string, config: NetworkConfig = networkConfig) {
  const provider = new providers.StaticJsonRpcProvider(rpcUrl, {
    chainId: Number(config.polygonChainId),
    name: config.chainName,
  });
  provider.pollingInterval = POLLING_INTERVAL_MS;
  return provider;
}

export const chainProvider: ChainNode = createChainProvider(networkConfig.rpcUrl);
