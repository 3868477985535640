// The chain section of public-config.json before the chain has first run. A fresh chain deploys the
// platform's contracts from anvil's first development account at nonces 0–6, so their addresses are
// known in advance, and the UI can be built against them before the platform starts.
import { chainId } from "./accounts.ts";
import { expectedAddresses, polygonContractAddress } from "./deployment.ts";

/** anvil's development account 0 (from its public test mnemonic): the deployer. */
export const anvilFirstAccount = "0xf39Fd6e51aad88F6F4ce6aB8827279cffFb92266";

export function plannedChain(rpcUrl: string) {
  return { rpcUrl, chainId, addresses: { polygonContractAddress, ...expectedAddresses(anvilFirstAccount) } };
}
