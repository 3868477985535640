// The local EVM chain of the platform: anvil on loopback with chain id 80002 (the test network's
// id, so the UI's network record applies unchanged), EIP-1559 fees, state kept in
// `<dataDir>/chain/` across restarts, and the platform's contracts at fixed addresses.
import { copyFileSync, existsSync, mkdirSync, statSync } from "node:fs";
import path from "node:path";
import { ethers } from "ethers";
import { accountRoles, chainId, connect, namedAccounts, type NamedAccounts } from "./accounts.ts";
import { startAnvil } from "./anvil.ts";
import { compileContracts, type CompiledContracts } from "./compile.ts";
import { configureContracts, deployContracts } from "./deploy.ts";
import {
  deploymentPlan,
  polygonContractAddress,
  readDeployment,
  writeDeployment,
  type DeploymentRecord,
} from "./deployment.ts";
import { fundAddress, type FundAmounts, type FundResult } from "./faucet.ts";
import { seedDemo } from "./seed.ts";

export interface StartChainOptions {
  /** The platform's data folder; the chain keeps its files in its `chain/` subfolder. */
  dataDir: string;
  port: number;
  log: (line: string) => void;
  /** Where compiled contracts are cached; `<dataDir>/chain/artifacts` unless given. */
  artifactsDir?: string;
}

export interface Chain {
  rpcUrl: string;
  chainId: number;
  /** Network-record keys (`talvoTokenAddress`, `nftAuctionAddress`, …) to addresses. */
  addresses: Record<string, string>;
  accounts: { name: string; address: string }[];
  /** Sends POL and TALVO from the treasury (defaults: 10 POL, 10 000 TALVO). */
  fundAddress(address: string, amounts?: FundAmounts): Promise<FundResult>;
  close(): Promise<void>;
}

type Provider = ethers.providers.JsonRpcProvider;

async function hasAllContracts(provider: Provider, record: DeploymentRecord): Promise<boolean> {
  for (const { key } of deploymentPlan) {
    const address = record.addresses?.[key];
    if (typeof address !== "string" || !ethers.utils.isAddress(address)) return false;
    if ((await provider.getCode(address)) === "0x") return false;
  }
  return true;
}

async function deployFresh(
  provider: Provider,
  compiled: CompiledContracts,
  accounts: NamedAccounts,
): Promise<DeploymentRecord> {
  const addresses = await deployContracts(provider, compiled.artifacts, accounts);
  await configureContracts(provider, compiled.artifacts, accounts, addresses);
  await seedDemo(provider, compiled.artifacts, accounts, addresses);
  return {
    chainId,
    deployer: accounts.deployer,
    sourcesHash: compiled.sourcesHash,
    addresses,
    accounts: Object.keys(accountRoles).map((name) => ({ name, address: accounts[name as keyof NamedAccounts] })),
    deployedAt: new Date().toISOString(),
  };
}

/** Resolves once anvil has written its state file after `sinceMs`, so a record never outlives its state. */
async function waitForStateFlush(stateFile: string, sinceMs: number): Promise<void> {
  const deadline = Date.now() + 10_000;
  while (!existsSync(stateFile) || statSync(stateFile).mtimeMs <= sinceMs) {
    if (Date.now() > deadline) throw new Error(`anvil did not write its state file ${stateFile}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/**
 * anvil forgets at a restart how far its clock was moved ahead (`evm_increaseTime`, which the demo
 * seed uses): its next blocks would then stay at the last block's time until this machine's clock
 * catches up, and auctions would stop counting down. Moving the clock ahead again by the same amount
 * keeps chain time running from where it stood.
 */
async function resumeClock(provider: Provider): Promise<void> {
  const latest = await provider.getBlock("latest");
  const ahead = latest.timestamp - Math.floor(Date.now() / 1000);
  if (ahead > 0) await provider.send("evm_increaseTime", [ahead]);
}

/**
 * Uses the recorded deployment when the chain holds it and deploys on an empty chain. Any other
 * state is what an interrupted first start leaves behind: it is kept aside and the chain starts fresh.
 */
async function ensureDeployment(
  provider: Provider,
  compiled: CompiledContracts,
  accounts: NamedAccounts,
  chainDir: string,
  stateFile: string,
  log: (line: string) => void,
): Promise<{ record: DeploymentRecord; deployedNow: boolean }> {
  const record = readDeployment(chainDir);
  const empty = (await provider.getBlockNumber()) === 0;
  const complete =
    record !== null &&
    record.chainId === chainId &&
    record.deployer === accounts.deployer &&
    (await hasAllContracts(provider, record));

  if (record && complete) {
    if (record.sourcesHash !== compiled.sourcesHash) {
      log(`[chain] contracts changed since this chain was deployed; it keeps the deployed ones (delete ${chainDir} to redeploy)`);
    }
    return { record, deployedNow: false };
  }
  if (!empty) {
    const kept = `${stateFile}.unfinished`;
    if (existsSync(stateFile)) copyFileSync(stateFile, kept);
    log(`[chain] chain state without a complete deployment; starting a fresh chain (old state kept in ${kept})`);
    await provider.send("anvil_reset", []);
  }
  const fresh = await deployFresh(provider, compiled, accounts);
  // Every deployment transaction is mined by now, so any dump finishing later holds them all.
  await waitForStateFlush(stateFile, Date.now());
  writeDeployment(chainDir, fresh);
  return { record: fresh, deployedNow: true };
}

export async function startChain(options: StartChainOptions): Promise<Chain> {
  const chainDir = path.join(options.dataDir, "chain");
  mkdirSync(chainDir, { recursive: true });
  const compiled = compileContracts(options.artifactsDir ?? path.join(chainDir, "artifacts"));
  const stateFile = path.join(chainDir, "anvil-state.json");
  const pidFile = path.join(chainDir, "anvil.pid");
  const node = await startAnvil({ port: options.port, chainId, stateFile, pidFile, log: options.log });

  try {
    const provider = connect(node.rpcUrl);
    const accounts = await namedAccounts(provider);
    const { record, deployedNow } = await ensureDeployment(provider, compiled, accounts, chainDir, stateFile, options.log);
    if (!deployedNow) await resumeClock(provider);
    options.log(`[chain] anvil on ${node.rpcUrl} (chain ${chainId}), contracts ${deployedNow ? "deployed" : "loaded"}`);
    return {
      rpcUrl: node.rpcUrl,
      chainId,
      addresses: { polygonContractAddress, ...record.addresses },
      accounts: record.accounts,
      fundAddress: (address, amounts) =>
        fundAddress(provider, accounts.treasury, record.addresses.talvoTokenAddress, address, amounts),
      close: () => node.stop(),
    };
  } catch (error) {
    await node.stop();
    throw error;
  }
}
