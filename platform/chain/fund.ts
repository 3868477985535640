// Funds an address on the running local chain with POL and TALVO from the treasury.
//   node --import tsx platform/chain/fund.ts <address> [--pol <amount>] [--talvo <amount>]
// Reads the deployment record from $TALVO_PLATFORM_DATA/chain (default platform/.data) and reaches
// the chain on 127.0.0.1:$TALVO_CHAIN_PORT (default 8545).
import path from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { ethers } from "ethers";
import { connect } from "./accounts.ts";
import { readDeployment } from "./deployment.ts";
import { defaultFunding, fundAddress } from "./faucet.ts";

const usage = "usage: node --import tsx platform/chain/fund.ts <address> [--pol <amount>] [--talvo <amount>]";

function chainPort(): number {
  const text = process.env.TALVO_CHAIN_PORT ?? "8545";
  const port = Number(text);
  if (!Number.isInteger(port) || port < 1 || port > 65535) throw new Error(`TALVO_CHAIN_PORT "${text}" is not a port number`);
  return port;
}

async function main(): Promise<void> {
  const { values, positionals } = parseArgs({
    allowPositionals: true,
    options: { pol: { type: "string" }, talvo: { type: "string" } },
  });
  if (positionals.length !== 1) throw new Error(usage);

  const platformDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
  const dataDir = process.env.TALVO_PLATFORM_DATA ?? path.join(platformDir, ".data");
  const record = readDeployment(path.join(dataDir, "chain"));
  if (!record) throw new Error(`no chain deployment in ${dataDir}; start the platform first`);
  const treasury = record.accounts.find((account) => account.name === "treasury");
  if (!treasury) throw new Error("the deployment record names no treasury account");

  const rpcUrl = `http://127.0.0.1:${chainPort()}`;
  const provider = connect(rpcUrl);
  try {
    await provider.getBlockNumber();
  } catch {
    throw new Error(`no chain answers at ${rpcUrl}; start the platform first`);
  }
  const result = await fundAddress(provider, treasury.address, record.addresses.talvoTokenAddress, positionals[0], {
    pol: values.pol ?? defaultFunding.pol,
    talvo: values.talvo ?? defaultFunding.talvo,
  });
  console.log(
    `funded ${result.address} with ${ethers.utils.formatUnits(result.polWei, 18)} POL and ` +
      `${ethers.utils.formatUnits(result.talvoWei, 18)} TALVO (${result.txHashes.join(", ") || "no transactions"})`,
  );
}

main().catch((error: Error) => {
  console.error(error.message);
  process.exit(1);
});
