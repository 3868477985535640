// Deploys the platform's contracts on a fresh chain from the deployer's first nonces, so that every
// fresh chain gets the same addresses, and gives them their terms (auction fees, playable collection).
import { ethers } from "ethers";
import type { Artifacts } from "./compile.ts";
import type { NamedAccounts } from "./accounts.ts";
import { sendAndWait, transact } from "./transactions.ts";
import { contractAt, deploymentPlan, expectedAddresses, type ContractAddresses, type ContractKey } from "./deployment.ts";

/** Auction terms of the community collection: 10 % fee to the treasury, three-day auctions. */
export const communityDeal = { feeBasisPoints: 1_000, biddingMinutes: 3 * 24 * 60 };
export const talvoSupply = ethers.utils.parseUnits("1000000000", 18);

function constructorArgs(key: ContractKey, accounts: NamedAccounts, deployed: Partial<ContractAddresses>): unknown[] {
  switch (key) {
    case "talvoTokenAddress":
      return [accounts.treasury, talvoSupply];
    case "grovehallNftAddress":
    case "playRegistryAddress":
      return [accounts.deployer];
    case "nftAuctionAddress":
      return [accounts.deployer, deployed.talvoTokenAddress];
    case "grovehallDropAddress":
      return [accounts.deployer, deployed.talvoTokenAddress, accounts.treasury];
    case "nftTransferAddress":
    case "multiTransferAddress":
      return [];
  }
}

export async function deployContracts(
  provider: ethers.providers.JsonRpcProvider,
  artifacts: Artifacts,
  accounts: NamedAccounts,
): Promise<ContractAddresses> {
  const firstNonce = await provider.getTransactionCount(accounts.deployer);
  if (firstNonce !== 0) {
    throw new Error(`the deployer has already sent ${firstNonce} transactions; contracts can only be deployed on a fresh chain`);
  }
  const expected = expectedAddresses(accounts.deployer);
  const deployed: Partial<ContractAddresses> = {};
  for (const [nonce, { key, contract }] of deploymentPlan.entries()) {
    const artifact = artifacts[contract];
    const factory = new ethers.ContractFactory(artifact.abi as ethers.ContractInterface, artifact.bytecode);
    const request = factory.getDeployTransaction(...constructorArgs(key, accounts, deployed));
    const receipt = await sendAndWait(provider, accounts.deployer, { ...request, nonce });
    if (receipt.contractAddress !== expected[key]) {
      throw new Error(`${contract} landed at ${receipt.contractAddress} instead of ${expected[key]}`);
    }
    deployed[key] = receipt.contractAddress;
  }
  return deployed as ContractAddresses;
}

/** Terms every chain needs: the community collection can be auctioned and used in games. */
export async function configureContracts(
  provider: ethers.providers.JsonRpcProvider,
  artifacts: Artifacts,
  accounts: NamedAccounts,
  addresses: ContractAddresses,
): Promise<void> {
  const auction = contractAt(provider, artifacts, "NftAuction", addresses.nftAuctionAddress);
  const registry = contractAt(provider, artifacts, "PlayRegistry", addresses.playRegistryAddress);
  const { grovehallNftAddress } = addresses;
  await transact(auction, accounts.deployer, "setDeal", grovehallNftAddress, communityDeal.feeBasisPoints, communityDeal.biddingMinutes, accounts.treasury);
  await transact(registry, accounts.deployer, "setPlayable", grovehallNftAddress, true);
}
