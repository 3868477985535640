// What the screen shows, saved under e2e/out for people to look at after a run.
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import path from "node:path";

import { repositoryRoot } from "./program.mjs";

const shots = path.join(repositoryRoot, "e2e/out");

/**
 * Saves what the screen shows. The X server's own picture is taken: the web view's snapshot through
 * WebDriver can lag a frame or more behind under software rendering.
 */
export async function screenshot(name) {
  mkdirSync(shots, { recursive: true });
  await new Promise((resolve) => setTimeout(resolve, 300));
  execFileSync("import", ["-window", "root", path.join(shots, name)]);
}
