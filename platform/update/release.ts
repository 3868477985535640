/**
 * Publishes a signed desktop update to the local platform:
 *
 *   node --import tsx update/release.ts --version 0.1.6 [--notes "What changed"] \
 *        [--target linux] [--arch x86_64] <archive>
 *
 * The minisign key pair is made in the data folder at first use; the updater's public key is in
 * public-config.json as `updaterPublicKey`.
 */
import { parseArgs } from "node:util";
import { readPlatformConfig } from "../shared/config.ts";
import { ensureSecrets, minisignSecretKeyPath } from "../shared/secrets.ts";
import { publishRelease } from "./releases.ts";

async function main(): Promise<void> {
  const { values, positionals } = parseArgs({
    allowPositionals: true,
    options: {
      version: { type: "string" },
      notes: { type: "string", default: "" },
      target: { type: "string", default: "linux" },
      arch: { type: "string", default: "x86_64" },
    },
  });
  if (!values.version || positionals.length !== 1) {
    throw new Error("usage: release.ts --version <x.y.z> [--notes <text>] [--target linux] [--arch x86_64] <archive>");
  }
  const { dataDir } = readPlatformConfig();
  const secrets = await ensureSecrets(dataDir);
  const manifest = await publishRelease({
    dataDir,
    secretKeyFile: minisignSecretKeyPath(dataDir, secrets),
    archive: positionals[0],
    version: values.version,
    notes: values.notes!,
    target: values.target!,
    arch: values.arch!,
  });
  console.log(`published ${manifest.version} for ${Object.keys(manifest.platforms).join(", ")}`);
}

main().catch((error: Error) => {
  console.error(`release: ${error.message}`);
  process.exit(1);
});
