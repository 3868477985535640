// The deployment record (`chain/deployment.json`): where the contracts are, who deployed them and
// from which sources. It is written only after a complete deployment and demo seed, so a missing
// record next to existing chain state means the first start did not finish.
import { existsSync, readFileSync, renameSync, writeFileSync } from "node:fs";
import path from "node:path";
import { ethers } from "ethers";
import type { Artifacts } from "./compile.ts";

/** POL is the network's native coin; wallets list it under its well-known system-contract address. */
export const polygonContractAddress = "0x0000000000000000000000000000000000001010";

/** The deployed contracts in deployment order: entry i is created with the deployer's nonce i. */
export const deploymentPlan = [
  { key: "talvoTokenAddress", contract: "TalvoToken" },
  { key: "grovehallNftAddress", contract: "GrovehallNft" },
  { key: "nftAuctionAddress", contract: "NftAuction" },
  { key: "playRegistryAddress", contract: "PlayRegistry" },
  { key: "nftTransferAddress", contract: "NftTransfer" },
  { key: "grovehallDropAddress", contract: "GrovehallDrop" },
  { key: "multiTransferAddress", contract: "MultiTransfer" },
] as const;

export type ContractKey = (typeof deploymentPlan)[number]["key"];
export type ContractAddresses = Record<ContractKey, string>;

export interface DeploymentRecord {
  chainId: number;
  deployer: string;
  sourcesHash: string;
  addresses: ContractAddresses;
  accounts: { name: string; address: string }[];
  deployedAt: string;
}

export const deploymentFile = (chainDir: string) => path.join(chainDir, "deployment.json");

export function readDeployment(chainDir: string): DeploymentRecord | null {
  const file = deploymentFile(chainDir);
  if (!existsSync(file)) return null;
  try {
    return JSON.parse(readFileSync(file, "utf8")) as DeploymentRecord;
  } catch (error) {
    throw new Error(`unreadable deployment record ${file}: ${(error as Error).message}`);
  }
}

export function writeDeployment(chainDir: string, record: DeploymentRecord): void {
  const file = deploymentFile(chainDir);
  writeFileSync(`${file}.tmp`, `${JSON.stringify(record, null, 2)}\n`);
  renameSync(`${file}.tmp`, file);
}

/** The address every planned contract gets on a fresh chain; independent of the chain's state. */
export function expectedAddresses(deployer: string): ContractAddresses {
  const addresses = {} as ContractAddresses;
  deploymentPlan.forEach(({ key }, nonce) => {
    addresses[key] = ethers.utils.getContractAddress({ from: deployer, nonce });
  });
  return addresses;
}

/** A typed handle on one deployed contract, sending from `from` (an unlocked account). */
export function contractAt(
  provider: ethers.providers.JsonRpcProvider,
  artifacts: Artifacts,
  contract: string,
  address: string,
  from?: string,
): ethers.Contract {
  const artifact = artifacts[contract];
  if (!artifact) throw new Error(`no compiled contract ${contract}`);
  return new ethers.Contract(address, artifact.abi as ethers.ContractInterface, from ? provider.getSigner(from) : provider);
}
