import fs from "node:fs";
import path from "node:path";

export const PRIVATE_FOLDER_MODE = 0o700;
export const PRIVATE_FILE_MODE = 0o600;

/**
 * The data folder holds secrets, session and reset tokens and the platform's log: it and every folder
 * in it are readable by the owner only (0700), every file too (0600). Links are not followed. Answers
 * the paths whose mode had to be mended.
 */
export function makePrivate(folder: string): string[] {
  fs.mkdirSync(folder, { recursive: true, mode: PRIVATE_FOLDER_MODE });
  const mended: string[] = [];
  const visit = (entry: string) => {
    const stat = fs.lstatSync(entry);
    const wanted = stat.isDirectory() ? PRIVATE_FOLDER_MODE : stat.isFile() ? PRIVATE_FILE_MODE : undefined;
    if (wanted === undefined) return;
    if ((stat.mode & 0o777) !== wanted) {
      fs.chmodSync(entry, wanted);
      mended.push(entry);
    }
    if (stat.isDirectory()) for (const name of fs.readdirSync(entry)) visit(path.join(entry, name));
  };
  visit(folder);
  return mended;
}
