// npm run restore -- <backup folder> [--force]
// Restores a backup into the data folder of the platform (TALVO_PLATFORM_DATA, or platform/.data),
// which must not be in use. With --force a data folder that holds data is moved aside, not deleted.
import path from "node:path";
import { readPlatformConfig } from "../shared/config.ts";
import { Replace, restoreDataFolder } from "./restoreDataFolder.ts";

const args = process.argv.slice(2);
const force = args.includes("--force");
const folders = args.filter((arg) => arg !== "--force");
if (folders.length !== 1 || folders[0]!.startsWith("-")) {
  console.error("usage: npm run restore -- <backup folder> [--force]");
  process.exit(2);
}
process.umask(0o077);
try {
  const { dataDir } = readPlatformConfig();
  const outcome = restoreDataFolder(path.resolve(folders[0]!), dataDir, force ? Replace.KeepAside : Replace.Refuse);
  if (outcome.keptAside) console.log(`[restore] the data folder it replaced is kept at ${outcome.keptAside}`);
  console.log(`[restore] ${path.resolve(folders[0]!)} restored to ${dataDir}`);
} catch (error) {
  console.error(`[restore] failed: ${(error as Error).message}`);
  process.exit(1);
}
