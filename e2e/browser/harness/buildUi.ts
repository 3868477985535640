// Builds the UI against the test platform: the build reads that platform's public-config.json.
import { execFile } from "node:child_process";
import path from "node:path";
import { promisify } from "node:util";
import { uiDir } from "./paths.ts";

const run = promisify(execFile);

export async function buildUi(outDir: string, publicConfigFile: string): Promise<void> {
  const vite = path.join(uiDir, "node_modules", "vite", "bin", "vite.js");
  await run(process.execPath, [vite, "build", "--outDir", outDir, "--emptyOutDir", "--logLevel", "warn"], {
    cwd: uiDir,
    env: { ...process.env, TALVO_PUBLIC_CONFIG: publicConfigFile },
    maxBuffer: 16 * 1024 * 1024,
  });
}
