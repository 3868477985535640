// The local chain's named accounts are anvil's unlocked development accounts (derived from anvil's
// public test mnemonic; they hold local test funds only). Transactions from them go through
// eth_sendTransaction, so no private key appears anywhere in the platform.
import { ethers } from "ethers";

export const chainId = 80002;

/** Index into anvil's account list for each role. The deployer's first nonces fix the contract addresses. */
export const accountRoles = {
  deployer: 0,
  /** Holds the TALVO supply, pays the faucet, receives auction fees and drop sales. */
  treasury: 1,
  "demo-1": 2,
  "demo-2": 3,
  "demo-3": 4,
} as const;

export type AccountRole = keyof typeof accountRoles;
export type NamedAccounts = Record<AccountRole, string>;

export function connect(rpcUrl: string): ethers.providers.StaticJsonRpcProvider {
  const provider = new ethers.providers.StaticJsonRpcProvider(rpcUrl, { chainId, name: "talvo-local" });
  // Blocks are mined at once; the default four-second polling only slows every wait down.
  provider.pollingInterval = 25;
  return provider;
}

export async function namedAccounts(provider: ethers.providers.JsonRpcProvider): Promise<NamedAccounts> {
  const list: string[] = await provider.listAccounts();
  const accounts = {} as NamedAccounts;
  for (const [role, index] of Object.entries(accountRoles) as [AccountRole, number][]) {
    if (!list[index]) throw new Error(`the chain has no development account ${index} for ${role}`);
    accounts[role] = ethers.utils.getAddress(list[index]);
  }
  return accounts;
}
