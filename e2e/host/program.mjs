// Where the tests find the program, and a private home for each run so no test sees another's wallet,
// downloads or logs.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const repositoryRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

export const programPath =
  process.env.TALVO_PROGRAM ?? path.join(repositoryRoot, "native/build/talvo-games-and-clubs");

export function privateHome() {
  const home = mkdtempSync(path.join(tmpdir(), "talvo-e2e-"));
  return {
    home,
    env: {
      HOME: home,
      XDG_DATA_HOME: path.join(home, "data"),
      XDG_STATE_HOME: path.join(home, "state"),
      XDG_CONFIG_HOME: path.join(home, "config"),
    },
    remove: () => rmSync(home, { recursive: true, force: true }),
  };
}
