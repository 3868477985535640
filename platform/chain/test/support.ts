// Shared set-up of the chain tests: a real anvil on a free loopback port with a temporary data
// folder, handles on the deployed contracts, time travel and revert decoding.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { ethers } from "ethers";
import { connect } from "../accounts.ts";
import { compileContracts, type Artifacts } from "../compile.ts";
import { contractAt } from "../deployment.ts";
import { startChain, type Chain } from "../index.ts";
import { waitForReceipt } from "../transactions.ts";

/** Compiled contracts are shared between test runs; the cache is keyed by the sources. */
export const testArtifactsDir = path.join(os.tmpdir(), "talvo-chain-test-artifacts");

export function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address() as net.AddressInfo;
      server.close(() => resolve(port));
    });
  });
}

export function tempDataDir(): string {
  return mkdtempSync(path.join(os.tmpdir(), "talvo-chain-test-"));
}

export interface TestChain {
  chain: Chain;
  provider: ethers.providers.StaticJsonRpcProvider;
  artifacts: Artifacts;
  dataDir: string;
  /** Account by role name from the deployment ("deployer", "treasury", "demo-1"…). */
  account(name: string): string;
  /** anvil's development accounts 5 to 9, untouched by the demo seed. */
  spare: string[];
  /** Contract `name` at the deployed address of `key`, sending from `from`. */
  contract(name: string, key: string, from?: string): ethers.Contract;
  /** Waits until `tx` is mined; answers its events, decoded with every platform contract's ABI. */
  mined(tx: Promise<ethers.ContractTransaction>): Promise<ethers.utils.LogDescription[]>;
  /** Takes a snapshot of the chain; the answer puts the chain back to it. */
  snapshot(): Promise<() => Promise<void>>;
  stop(): Promise<void>;
}

const running = new Set<TestChain>();
// A test process stopped from outside still stops its nodes.
for (const signal of ["SIGINT", "SIGTERM"] as const) {
  process.once(signal, async () => {
    await Promise.all([...running].map((testChain) => testChain.chain.close()));
    process.exit(1);
  });
}

export async function startTestChain(dataDir = tempDataDir(), port?: number): Promise<TestChain> {
  const chain = await startChain({ dataDir, port: port ?? (await freePort()), log: () => {}, artifactsDir: testArtifactsDir });
  const { artifacts } = compileContracts(testArtifactsDir);
  const spare = (await connect(chain.rpcUrl).listAccounts()).slice(5, 10);
  const testChain: TestChain = {
    chain,
    provider: connect(chain.rpcUrl),
    artifacts,
    dataDir,
    spare,
    account(name) {
      const found = chain.accounts.find((account) => account.name === name);
      assert.ok(found, `no account ${name}`);
      return found.address;
    },
    contract: (name, key, from) => contractAt(testChain.provider, artifacts, name, chain.addresses[key], from),
    async mined(tx) {
      const receipt = await waitForReceipt(testChain.provider, (await tx).hash);
      return receipt.logs.flatMap((log) => {
        for (const { abi } of Object.values(artifacts)) {
          try {
            return [new ethers.utils.Interface(abi as string[]).parseLog(log)];
          } catch {
            // Not this contract's event.
          }
        }
        return [];
      });
    },
    async snapshot() {
      const id: string = await testChain.provider.send("evm_snapshot", []);
      return async () => {
        assert.equal(await testChain.provider.send("evm_revert", [id]), true);
        // ethers only looks for receipts when the block number changes; after a revert the chain
        // can climb back to a height it has already seen, so a fresh provider forgets it.
        testChain.provider = connect(chain.rpcUrl);
      };
    },
    async stop() {
      // A test may have restarted the chain: stop the one running now.
      await testChain.chain.close();
      running.delete(testChain);
      rmSync(dataDir, { recursive: true, force: true });
    },
  };
  running.add(testChain);
  return testChain;
}

export async function increaseTime(provider: ethers.providers.JsonRpcProvider, seconds: number): Promise<void> {
  await provider.send("evm_increaseTime", [seconds]);
  await provider.send("evm_mine", []);
}

export async function latestTimestamp(provider: ethers.providers.JsonRpcProvider): Promise<number> {
  return (await provider.getBlock("latest")).timestamp;
}

function findRevertData(error: unknown, depth = 0): string | undefined {
  if (depth > 6 || error === null || typeof error !== "object") return undefined;
  const record = error as Record<string, unknown>;
  if (typeof record.data === "string" && /^0x[0-9a-fA-F]{8}/.test(record.data)) return record.data;
  if (typeof record.body === "string") {
    try {
      const found = findRevertData(JSON.parse(record.body), depth + 1);
      if (found) return found;
    } catch {
      // Not JSON: keep looking in the other fields.
    }
  }
  for (const [key, value] of Object.entries(record)) {
    // The request's own call data is not the answer.
    if (key === "transaction" || key === "requestBody") continue;
    const found = findRevertData(value, depth + 1);
    if (found) return found;
  }
  return undefined;
}

/** Asserts that `action` reverts with the custom error `errorName` of `contract`; answers its arguments. */
export async function assertReverts(
  action: Promise<unknown>,
  contract: ethers.Contract,
  errorName: string,
): Promise<ethers.utils.Result> {
  try {
    await action;
  } catch (error) {
    const data = findRevertData(error);
    assert.ok(data, `expected ${errorName}, got ${(error as Error).message}`);
    const parsed = contract.interface.parseError(data);
    assert.equal(parsed.name, errorName);
    return parsed.args;
  }
  assert.fail(`expected ${errorName}, but the call succeeded`);
}

export const talvo = (amount: string) => ethers.utils.parseUnits(amount, 18);
