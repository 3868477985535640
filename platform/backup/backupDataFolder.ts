// An online backup of a platform data folder: taken while the platform runs and writes.
import Database from "better-sqlite3";
import fs from "node:fs";
import path from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { writeFileAtomic } from "../shared/files.ts";
import {
  databaseOrder,
  isDatabase,
  isEmptyOrMissing,
  isLeftOut,
  isWithin,
  listFiles,
  MANIFEST_FILE,
  type BackupManifest,
} from "./dataFolder.ts";

/**
 * SQLite's backup copies a database in steps and starts over whenever another connection writes
 * between two steps, which a busy platform always does. Copying every page in one step holds one
 * read snapshot for the whole copy instead: in WAL mode that blocks no writer.
 */
const ALL_PAGES = 0x7fffffff;
/** anvil rewrites its state file every second, in place: a copy caught mid-write is taken again. */
const JSON_COPY_ATTEMPTS = 15;
const JSON_RETRY_MS = 200;

export async function backupDatabase(source: string, target: string): Promise<void> {
  const database = new Database(source, { readonly: true, fileMustExist: true });
  try {
    await database.backup(target, { progress: () => ALL_PAGES });
  } finally {
    database.close();
  }
  checkDatabase(target);
  fs.chmodSync(target, 0o600);
}

/**
 * Throws unless SQLite finds the file a sound database. Opened for writing (nothing is written) so
 * that closing the last connection removes the WAL side files rather than leaving them beside it.
 */
export function checkDatabase(file: string): void {
  const database = new Database(file, { fileMustExist: true });
  try {
    const verdict = database.pragma("quick_check", { simple: true });
    if (verdict !== "ok") throw new Error(`${file} is damaged: ${String(verdict)}`);
  } finally {
    database.close();
  }
}

function parsesAsJson(file: string): boolean {
  try {
    JSON.parse(fs.readFileSync(file, "utf8"));
    return true;
  } catch {
    return false;
  }
}

/** Copies one file; false when it was removed meanwhile. */
async function copyFile(source: string, target: string): Promise<boolean> {
  fs.mkdirSync(path.dirname(target), { recursive: true, mode: 0o700 });
  for (let attempt = 1; ; attempt += 1) {
    try {
      fs.copyFileSync(source, target);
    } catch (error) {
      if ((error as NodeJS.ErrnoException).code === "ENOENT") return false;
      throw error;
    }
    fs.chmodSync(target, 0o600);
    if (!target.endsWith(".json") || parsesAsJson(target)) return true;
    if (attempt === JSON_COPY_ATTEMPTS) throw new Error(`${source} stayed unreadable JSON while it was copied`);
    await sleep(JSON_RETRY_MS);
  }
}

export async function backupDataFolder(dataDir: string, target: string, log: (line: string) => void): Promise<BackupManifest> {
  if (!fs.existsSync(path.join(dataDir, "secrets.json"))) {
    throw new Error(`${dataDir} is not a platform data folder (it has no secrets.json)`);
  }
  if (isWithin(target, dataDir)) throw new Error(`The backup cannot go inside the data folder ${dataDir}`);
  if (!isEmptyOrMissing(target)) throw new Error(`${target} is not empty: back up into a new folder`);
  fs.mkdirSync(target, { recursive: true, mode: 0o700 });

  const databases = databaseOrder(listFiles(dataDir).filter(isDatabase));
  for (const relative of databases) {
    const copy = path.join(target, relative);
    fs.mkdirSync(path.dirname(copy), { recursive: true, mode: 0o700 });
    await backupDatabase(path.join(dataDir, relative), copy);
    log(`[backup] ${relative}`);
  }
  // Listed again: files that appeared while the databases were copied belong with them.
  let files = 0;
  for (const relative of listFiles(dataDir)) {
    if (isLeftOut(relative) || isDatabase(relative)) continue;
    if (await copyFile(path.join(dataDir, relative), path.join(target, relative))) files += 1;
  }
  log(`[backup] ${files} other files`);

  // Written last: a backup without it was interrupted, and restore refuses it.
  const manifest: BackupManifest = { format: 1, createdAt: new Date().toISOString(), databases, files };
  writeFileAtomic(path.join(target, MANIFEST_FILE), `${JSON.stringify(manifest, null, 2)}\n`);
  return manifest;
}
