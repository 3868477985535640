// What of a platform data folder a backup holds, and in which order it is copied.
import fs from "node:fs";
import path from "node:path";

export const MANIFEST_FILE = "backup.json";

export interface BackupManifest {
  format: 1;
  createdAt: string;
  /** Relative paths of the SQLite databases, in the order they were copied. */
  databases: string[];
  /** How many other files were copied. */
  files: number;
}

/**
 * Databases are copied one after the other, each as one consistent snapshot. The order makes the
 * copies agree where they meet: the backend before the auth service (each start replays the auth
 * users and sessions into the backend, so a newer auth copy is caught up, while a newer backend copy
 * would hold profiles the auth service never heard of); the marketplace index before the chain state
 * copied after it (the indexer goes back to the blocks a chain still has). The content store's files
 * are copied after the backend, so every object a backend record names is in the copy: objects are
 * uploaded before a record names them.
 */
const DATABASE_ORDER = ["backend.sqlite", "auth.sqlite", "api.sqlite", "marketplace.sqlite"];

export const isDatabase = (relative: string) => relative.endsWith(".sqlite");

export function databaseOrder(relatives: string[]): string[] {
  const rank = (name: string) => {
    const known = DATABASE_ORDER.indexOf(name);
    return known === -1 ? DATABASE_ORDER.length : known;
  };
  return [...relatives].sort((a, b) => rank(a) - rank(b) || a.localeCompare(b));
}

/**
 * Left out: SQLite's side files (the snapshot holds their content), the log, process ids of a run
 * (anvil's), uploads in progress and files a writer is still replacing atomically.
 */
export function isLeftOut(relative: string): boolean {
  return (
    /\.sqlite-(wal|shm|journal)$/.test(relative) ||
    relative === "platform.log" ||
    relative.endsWith(".pid") ||
    relative.startsWith(`content${path.sep}incoming${path.sep}`) ||
    relative.endsWith(".tmp")
  );
}

/** Regular files under `folder`, as paths relative to it; links are not followed. */
export function listFiles(folder: string): string[] {
  const found: string[] = [];
  const visit = (relative: string) => {
    let entries: fs.Dirent[];
    try {
      entries = fs.readdirSync(path.join(folder, relative), { withFileTypes: true });
    } catch (error) {
      if ((error as NodeJS.ErrnoException).code === "ENOENT") return; // removed while we walk
      throw error;
    }
    for (const entry of entries) {
      const child = relative ? path.join(relative, entry.name) : entry.name;
      if (entry.isDirectory()) visit(child);
      else if (entry.isFile()) found.push(child);
    }
  };
  visit("");
  return found.sort();
}

export function isEmptyOrMissing(folder: string): boolean {
  try {
    return fs.readdirSync(folder).length === 0;
  } catch (error) {
    if ((error as NodeJS.ErrnoException).code === "ENOENT") return true;
    throw error;
  }
}

/** Whether `inner` is `outer` or lies inside it. */
export function isWithin(inner: string, outer: string): boolean {
  const relative = path.relative(path.resolve(outer), path.resolve(inner));
  return relative === "" || (!relative.startsWith("..") && !path.isAbsolute(relative));
}
