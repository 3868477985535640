// Reads the local chain the way a block explorer would, and funds wallets through the platform's faucet.
import { execFile } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { promisify } from "node:util";

import { repositoryRoot } from "./program.mjs";

const run = promisify(execFile);

/** The chain section of the platform's public-config.json: rpcUrl, addresses and named accounts. */
export function chainOf(platform) {
  const { chain } = JSON.parse(readFileSync(path.join(platform.dataDir, "public-config.json"), "utf8"));
  return {
    ...chain,
    account: (name) => chain.accounts.find((account) => account.name === name).address,
  };
}

export async function rpc(chain, method, params = []) {
  const response = await fetch(chain.rpcUrl, {
    method: "POST",
    headers: { "content-type": "application/json" },
    body: JSON.stringify({ jsonrpc: "2.0", id: 1, method, params }),
  });
  const body = await response.json();
  if (body.error) throw new Error(`${method}: ${body.error.message}`);
  return body.result;
}

/** TALVO of `holder`, in its smallest unit. */
export async function talvoBalance(chain, holder) {
  const data = `0x70a08231${holder.slice(2).toLowerCase().padStart(64, "0")}`;
  return BigInt(await rpc(chain, "eth_call", [{ to: chain.addresses.talvoTokenAddress, data }, "latest"]));
}

export async function polBalance(chain, holder) {
  return BigInt(await rpc(chain, "eth_getBalance", [holder, "latest"]));
}

/** Sends POL and TALVO from the treasury with the platform's own faucet script. */
export async function fund(platform, address, { pol, talvo }) {
  await run(process.execPath, ["--import", "tsx", "chain/fund.ts", address, "--pol", pol, "--talvo", talvo], {
    cwd: path.join(repositoryRoot, "platform"),
    env: { ...process.env, TALVO_PLATFORM_DATA: platform.dataDir, TALVO_CHAIN_PORT: new URL(chainOf(platform).rpcUrl).port },
  });
}

export const units = (whole) => BigInt(Math.round(whole * 1e6)) * 10n ** 12n;
