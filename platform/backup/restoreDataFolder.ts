// Puts a backup in place of a platform data folder. The platform must be stopped.
import { randomBytes } from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { readJsonFile } from "../shared/files.ts";
import { makePrivate } from "../shared/privateFolder.ts";
import { checkDatabase } from "./backupDataFolder.ts";
import { isDatabase, isEmptyOrMissing, isLeftOut, isWithin, listFiles, MANIFEST_FILE, type BackupManifest } from "./dataFolder.ts";
import { processesUsing } from "./openFiles.ts";

export enum Replace {
  Refuse,
  /** Move the current data folder aside (next to it) and restore in its place. */
  KeepAside,
}

export interface RestoreOutcome {
  /** Where the data folder that was replaced now is. */
  keptAside?: string;
}

function readManifest(backupDir: string): BackupManifest {
  const manifest = readJsonFile<BackupManifest>(path.join(backupDir, MANIFEST_FILE));
  if (manifest?.format !== 1 || !Array.isArray(manifest.databases)) {
    throw new Error(`${backupDir} is not a complete backup (no ${MANIFEST_FILE}): an interrupted backup is never restored`);
  }
  return manifest;
}

const timestamp = () => new Date().toISOString().replace(/[:.]/g, "-");

export function restoreDataFolder(backupDir: string, dataDir: string, replace: Replace): RestoreOutcome {
  if (isWithin(dataDir, backupDir) || isWithin(backupDir, dataDir)) {
    throw new Error("The backup and the data folder must be separate folders");
  }
  const manifest = readManifest(backupDir);
  // The databases checked are the files found (links are never followed), not the names the manifest gives.
  const files = listFiles(backupDir);
  const missing = manifest.databases.filter((relative) => !files.includes(relative));
  if (missing.length > 0) throw new Error(`${backupDir} lacks ${missing.join(", ")}: it is not a whole backup`);
  for (const relative of files.filter(isDatabase)) checkDatabase(path.join(backupDir, relative));

  const users = processesUsing(dataDir);
  if (users.length > 0) {
    throw new Error(`${dataDir} is in use by process ${users.join(", ")} (a running platform?): stop it before restoring`);
  }
  const occupied = !isEmptyOrMissing(dataDir);
  if (occupied && replace === Replace.Refuse) {
    throw new Error(`${dataDir} already holds data: pass --force to replace it (it is kept aside, not deleted)`);
  }

  // Copied next to the data folder first, so the data folder is either the old one or the whole backup.
  const parent = path.dirname(path.resolve(dataDir));
  fs.mkdirSync(parent, { recursive: true });
  const staging = path.join(parent, `.${path.basename(dataDir)}.restoring-${randomBytes(6).toString("hex")}`);
  try {
    fs.mkdirSync(staging, { mode: 0o700 });
    for (const relative of files) {
      if (relative === MANIFEST_FILE || isLeftOut(relative)) continue;
      const target = path.join(staging, relative);
      fs.mkdirSync(path.dirname(target), { recursive: true, mode: 0o700 });
      fs.copyFileSync(path.join(backupDir, relative), target);
    }
    makePrivate(staging);
  } catch (error) {
    fs.rmSync(staging, { recursive: true, force: true });
    throw error;
  }

  let keptAside: string | undefined;
  if (occupied) {
    keptAside = `${path.resolve(dataDir)}.replaced-${timestamp()}`;
    fs.renameSync(dataDir, keptAside);
  } else {
    fs.rmSync(dataDir, { recursive: true, force: true }); // an empty folder, if any
  }
  fs.renameSync(staging, dataDir);
  return keptAside ? { keptAside } : {};
}
