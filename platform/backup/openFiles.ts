// Which processes hold files of a folder open, read from /proc (Linux). A data folder in use by a
// running platform (or by anvil, or a tool with a database open) must not be replaced under it.
import fs from "node:fs";
import path from "node:path";

export function processesUsing(folder: string): number[] {
  let root: string;
  try {
    root = fs.realpathSync(folder);
  } catch {
    return [];
  }
  const users: number[] = [];
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let descriptors: string[];
    try {
      descriptors = fs.readdirSync(path.join("/proc", entry, "fd"));
    } catch {
      continue; // gone meanwhile, or another user's process (which cannot open our private folder)
    }
    const inFolder = descriptors.some((fd) => {
      try {
        const target = fs.readlinkSync(path.join("/proc", entry, "fd", fd));
        return target === root || target.startsWith(root + path.sep);
      } catch {
        return false;
      }
    });
    if (inFolder) users.push(Number(entry));
  }
  return users;
}
