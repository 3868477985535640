// Starts the real local platform for a test run, in a data folder of its own. The UI inside the program
// was built against the default data folder's public values (the points API key, the updater key), so
// the run starts from a copy of that folder's secrets and keeps everything else fresh.
import { spawn } from "node:child_process";
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { repositoryRoot } from "./program.mjs";

const platformDir = path.join(repositoryRoot, "platform");

/**
 * `env` adds settings of the platform's own (social sign-in credentials, for example); `dataDir`
 * starts it again on the data of an earlier run that was stopped with `keepData`.
 */
export async function startPlatform({ timeoutMs = 180000, env = {}, dataDir: earlierData } = {}) {
  const dataDir = earlierData ?? mkdtempSync(path.join(tmpdir(), "talvo-platform-"));
  const builtWith = path.join(process.env.TALVO_PLATFORM_DATA ?? path.join(platformDir, ".data"), "secrets.json");
  if (!earlierData && existsSync(builtWith)) copyFileSync(builtWith, path.join(dataDir, "secrets.json"));

  const child = spawn(process.execPath, ["--import", "tsx", "main.ts"], {
    cwd: platformDir,
    env: { ...process.env, ...env, TALVO_PLATFORM_DATA: dataDir },
    stdio: ["ignore", "pipe", "pipe"],
  });
  let output = "";
  child.stdout.on("data", (chunk) => (output += chunk));
  child.stderr.on("data", (chunk) => (output += chunk));

  await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`the platform did not start in time:\n${output}`)), timeoutMs);
    const check = () => {
      if (output.includes("local platform ready")) {
        clearTimeout(timer);
        resolve();
      }
    };
    child.stdout.on("data", check);
    child.on("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`the platform exited with ${code}:\n${output}`));
    });
  });

  return {
    dataDir,
    output: () => output,
    /** The demo accounts' e-mail addresses and generated passwords, by role ("user", "developer", "admin"). */
    demoAccounts() {
      const accounts = {};
      for (const line of readFileSync(path.join(dataDir, "demo-accounts.txt"), "utf8").split("\n")) {
        if (!line || line.startsWith("#")) continue;
        const [email, password, role] = line.split("\t");
        accounts[role] = { email, password };
      }
      return accounts;
    },
    /** The latest mail in the development outbox for an address (the outbox token is in the data folder). */
    async latestMail(address) {
      const config = JSON.parse(readFileSync(path.join(dataDir, "public-config.json"), "utf8"));
      const { devOutboxToken } = JSON.parse(readFileSync(path.join(dataDir, "secrets.json"), "utf8"));
      const response = await fetch(`${config.devOutboxUrl}?to=${encodeURIComponent(address)}`, {
        headers: { authorization: `Bearer ${devOutboxToken}` },
      });
      const mails = await response.json();
      return Array.isArray(mails) ? mails.at(-1) : mails;
    },
    async stop({ keepData = false } = {}) {
      child.removeAllListeners("exit");
      child.kill("SIGTERM");
      await new Promise((resolve) => (child.exitCode !== null ? resolve() : child.once("exit", resolve)));
      if (!keepData) rmSync(dataDir, { recursive: true, force: true });
    },
  };
}
