// npm run backup -- <target folder>
// Backs up the data folder of the platform (TALVO_PLATFORM_DATA, or platform/.data), running or not.
import path from "node:path";
import { readPlatformConfig } from "../shared/config.ts";
import { backupDataFolder } from "./backupDataFolder.ts";

const [target, ...rest] = process.argv.slice(2);
if (!target || rest.length > 0) {
  console.error("usage: npm run backup -- <target folder>");
  process.exit(2);
}
process.umask(0o077); // the backup holds the platform's secrets
try {
  const { dataDir } = readPlatformConfig();
  const manifest = await backupDataFolder(dataDir, path.resolve(target), (line) => console.log(line));
  console.log(`[backup] ${dataDir} backed up to ${path.resolve(target)} (${manifest.databases.length} databases, ${manifest.files} other files)`);
} catch (error) {
  console.error(`[backup] failed: ${(error as Error).message}`);
  process.exit(1);
}
