// Starts the real local platform on free ports with its own temporary data folder.
import { spawn, type ChildProcess } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { platformDir } from "./paths.ts";

export interface PlatformPorts {
  backend: number;
  site: number;
  api: number;
  chain: number;
  marketplace: number;
}

export interface RunningPlatform {
  dataDir: string;
  siteUrl: string;
  publicConfigFile: string;
  stop: () => Promise<void>;
}

const READY_LINE = "[main] local platform ready";
const START_TIMEOUT_MS = 180_000;

function waitForExit(child: ChildProcess, timeoutMs: number): Promise<void> {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    const timer = setTimeout(() => {
      child.kill("SIGKILL");
      resolve();
    }, timeoutMs);
    child.once("exit", () => {
      clearTimeout(timer);
      resolve();
    });
  });
}

export async function startLocalPlatform(options: {
  ports: PlatformPorts;
  dataDir: string;
  uiUrl: string;
  logFile: string;
}): Promise<RunningPlatform> {
  const { ports, dataDir, uiUrl, logFile } = options;
  const log = fs.createWriteStream(logFile);
  const child = spawn(process.execPath, ["--import", "tsx", "main.ts"], {
    cwd: platformDir,
    env: {
      ...process.env,
      TALVO_PLATFORM_DATA: dataDir,
      TALVO_BACKEND_PORT: String(ports.backend),
      TALVO_SITE_PORT: String(ports.site),
      TALVO_API_PORT: String(ports.api),
      TALVO_CHAIN_PORT: String(ports.chain),
      TALVO_MARKETPLACE_PORT: String(ports.marketplace),
      TALVO_UI_URL: uiUrl,
      // Codes must land in the development outbox, never in a real mailbox.
      TALVO_SMTP_URL: "",
    },
    stdio: ["ignore", "pipe", "pipe"],
  });

  const stop = async () => {
    child.kill("SIGTERM");
    await waitForExit(child, 15_000);
    log.end();
  };

  await new Promise<void>((resolve, reject) => {
    let output = "";
    const timer = setTimeout(() => fail(new Error(`the platform did not start within ${START_TIMEOUT_MS} ms`)), START_TIMEOUT_MS);
    const fail = (error: Error) => {
      clearTimeout(timer);
      void stop().then(() => reject(new Error(`${error.message}; its output is in ${logFile}`)));
    };
    const onData = (chunk: Buffer) => {
      log.write(chunk);
      output += chunk.toString();
      if (output.includes(READY_LINE)) {
        clearTimeout(timer);
        resolve();
      }
    };
    child.stdout!.on("data", onData);
    child.stderr!.on("data", onData);
    child.once("exit", (code) => fail(new Error(`the platform exited early with code ${code}`)));
  });

  return {
    dataDir,
    siteUrl: `http://127.0.0.1:${ports.site}`,
    publicConfigFile: path.join(dataDir, "public-config.json"),
    stop,
  };
}
