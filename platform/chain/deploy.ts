// Deploys the platform's contracts on a fresh chain from the deployer's first nonces, so that every
// fresh chain gets the same addresses, and gives them their terms (auction fees, playable collection).
import { ethers } from "ethers";
import type { Artifacts } from "./compile.ts";
import type { NamedAccounts } from "./accounts.ts";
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
  const deployer = provider.getSigner(accounts.deployer);
  const firstNonce = await provider.getTransactionCount(accounts.deployer);
  if (firstNonce !== 0) {
    throw new Error(`the deployer has already sent ${firstNonce} transactions; contracts can only be deployed on a fresh chain`);
  }
  const expected = expectedAddresses(accounts.deployer);
  const deployed: Partial<ContractAddresses> = {};
  for (const [nonce, { key, contract }] of deploymentPlan.entries()) {
    const artifact = artifacts[contract];
    const factory = new ethers.ContractFactory(artifact.abi as ethers.ContractInterface, artifact.bytecode, deployer);
    const instance = await factory.deploy(...constructorArgs(key, accounts, deployed), { nonce });
    await instance.deployTransaction.wait();
    if (instance.address !== expected[key]) {
      throw new Error(`${contract} landed at ${instance.address} instead of ${expected[key]}`);
    }
    deployed[key] = instance.address;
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
  const auction = contractAt(provider, artifacts, "NftAuction", addresses.nftAuctionAddress, accounts.deployer);
  const registry = contractAt(provider, artifacts, "PlayRegistry", addresses.playRegistryAddress, accounts.deployer);
  await (await auction.setDeal(addresses.grovehallNftAddress, communityDeal.feeBasisPoints, communityDeal.biddingMinutes, accounts.treasury)).wait();
  await (await registry.setPlayable(addresses.grovehallNftAddress, true)).wait();
}
