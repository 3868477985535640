// A small tmpfs made by the test as a data folder, to see what a full disk does. Mounting needs
// root; without it the caller skips with the reason this answers.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

export type Tmpfs = { path: string; unmount(): void };

export function mountTmpfs(sizeBytes: number): Tmpfs | string {
  const folder = mkdtempSync(path.join(tmpdir(), "full-disk-"));
  try {
    execFileSync("mount", ["-t", "tmpfs", "-o", `size=${sizeBytes},mode=0700`, "tmpfs", folder], { stdio: "pipe" });
  } catch (error) {
    rmSync(folder, { recursive: true, force: true });
    return `cannot mount a tmpfs (needs root): ${String((error as Error).message).split("\n")[0]}`;
  }
  return {
    path: folder,
    unmount() {
      // Lazy, so a file the backend still holds open cannot keep the mount behind.
      execFileSync("umount", ["-l", folder], { stdio: "pipe" });
      rmSync(folder, { recursive: true, force: true });
    },
  };
}
