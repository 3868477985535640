import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

/**
 * Imports a piece of the platform written by its own team: undefined (with a note) when its file is
 * not there. A piece that is there but does not load, or lacks its entry, is an error: a platform
 * started half-way must not report itself ready.
 */
export async function loadPiece<T>(baseDir: string, relativePath: string, exportName: string, log: (line: string) => void): Promise<T | undefined> {
  const file = path.join(baseDir, relativePath);
  if (!fs.existsSync(file)) {
    log(`[main] ${relativePath} is not there: skipped`);
    return undefined;
  }
  let module: Record<string, unknown>;
  try {
    module = (await import(pathToFileURL(file).href)) as Record<string, unknown>;
  } catch (error) {
    throw new Error(`${relativePath} could not be loaded: ${(error as Error).message}`, { cause: error });
  }
  if (typeof module[exportName] !== "function") throw new Error(`${relativePath} has no function ${exportName}`);
  return module[exportName] as T;
}
