// Runs the anvil binary from the @foundry-rs npm packages as a child process on loopback. The
// binary is started directly (not through the package's Node wrapper) so that its PID is ours to
// signal: SIGTERM makes anvil write its state file before it exits.
import { execFileSync, spawn, type ChildProcess } from "node:child_process";
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import net from "node:net";
import path from "node:path";

export interface AnvilOptions {
  port: number;
  chainId: number;
  /** Chain state is loaded from and written to this file (every second and at exit). */
  stateFile: string;
  /** Holds the node's PID while it runs, so a node left behind by a killed platform can be stopped. */
  pidFile: string;
  log: (line: string) => void;
}

export interface AnvilNode {
  rpcUrl: string;
  stop(): Promise<void>;
}

const host = "127.0.0.1";
const startTimeoutMs = 20_000;
const stopTimeoutMs = 10_000;
const require = createRequire(import.meta.url);

function anvilBinary(): string {
  const platform = process.platform === "win32" ? "win32" : process.platform;
  const arch = process.arch === "x64" ? "amd64" : process.arch;
  const pkg = `@foundry-rs/anvil-${platform}-${arch}`;
  try {
    const dir = path.dirname(require.resolve(`${pkg}/package.json`));
    return path.join(dir, "bin", platform === "win32" ? "anvil.exe" : "anvil");
  } catch {
    throw new Error(`anvil is not installed for ${process.platform}/${process.arch} (missing ${pkg}); run npm install in platform/`);
  }
}

function assertPortFree(port: number): Promise<void> {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once("error", (error: NodeJS.ErrnoException) =>
      reject(
        error.code === "EADDRINUSE"
          ? new Error(`chain port ${host}:${port} is already in use (set TALVO_CHAIN_PORT to move it)`)
          : error,
      ),
    );
    probe.listen(port, host, () => probe.close(() => resolve()));
  });
}

async function rpcAnswers(rpcUrl: string, chainId: number): Promise<boolean> {
  try {
    const response = await fetch(rpcUrl, {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify({ jsonrpc: "2.0", id: 1, method: "eth_chainId", params: [] }),
    });
    const body = (await response.json()) as { result?: string };
    return body.result !== undefined && Number(body.result) === chainId;
  } catch {
    return false;
  }
}

function waitForExit(child: ChildProcess, timeoutMs: number): Promise<boolean> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve(true);
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(false), timeoutMs);
    child.once("exit", () => {
      clearTimeout(timer);
      resolve(true);
    });
  });
}

function isAlive(pid: number): boolean {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

function commandLineOf(pid: number): string {
  try {
    return execFileSync("ps", ["-o", "args=", "-p", String(pid)], { encoding: "utf8" }).trim();
  } catch {
    return "";
  }
}

/**
 * Stops the node a previous platform run started on this state file and could not stop (it was
 * killed). Only a process whose command line is that anvil with that state file is touched.
 */
async function stopLeftoverNode(binary: string, options: AnvilOptions): Promise<void> {
  let pid: number;
  try {
    pid = Number(readFileSync(options.pidFile, "utf8").trim());
  } catch {
    return;
  }
  const commandLine = Number.isInteger(pid) && pid > 0 ? commandLineOf(pid) : "";
  if (commandLine.startsWith(binary) && commandLine.includes(options.stateFile)) {
    options.log(`[chain] stopping the node left running by an earlier start (pid ${pid})`);
    process.kill(pid, "SIGTERM");
    const deadline = Date.now() + stopTimeoutMs;
    while (isAlive(pid) && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 100));
    if (isAlive(pid)) process.kill(pid, "SIGKILL");
  }
  rmSync(options.pidFile, { force: true });
}

export async function startAnvil(options: AnvilOptions): Promise<AnvilNode> {
  const binary = anvilBinary();
  await stopLeftoverNode(binary, options);
  await assertPortFree(options.port);
  const child = spawn(
    binary,
    [
      "--host", host,
      "--port", String(options.port),
      "--chain-id", String(options.chainId),
      "--state", options.stateFile,
      "--state-interval", "1",
      "--quiet",
    ],
    { stdio: ["ignore", "ignore", "pipe"] },
  );
  let stderrTail = "";
  child.stderr!.setEncoding("utf8");
  child.stderr!.on("data", (chunk: string) => {
    stderrTail = (stderrTail + chunk).slice(-4000);
  });
  const spawnFailure = new Promise<never>((_, reject) => {
    child.once("error", (error) => reject(new Error(`could not start anvil: ${error.message}`)));
  });
  // A platform that exits without calling stop() must not leave the node running.
  const killOnExit = () => child.kill("SIGKILL");
  process.once("exit", killOnExit);

  if (child.pid) writeFileSync(options.pidFile, `${child.pid}\n`);

  let running = false;
  let stopping = false;
  child.once("exit", (code, signal) => {
    process.removeListener("exit", killOnExit);
    rmSync(options.pidFile, { force: true });
    if (running && !stopping) options.log(`[chain] anvil exited unexpectedly (${signal ?? `code ${code}`}) ${stderrTail.trim()}`);
  });

  const rpcUrl = `http://${host}:${options.port}`;
  const stop = async () => {
    if (stopping) return;
    stopping = true;
    child.kill("SIGTERM");
    if (!(await waitForExit(child, stopTimeoutMs))) {
      child.kill("SIGKILL");
      await waitForExit(child, stopTimeoutMs);
    }
  };

  const deadline = Date.now() + startTimeoutMs;
  try {
    for (;;) {
      if (child.exitCode !== null || child.signalCode !== null) {
        throw new Error(
          `anvil stopped during start-up (${child.signalCode ?? `code ${child.exitCode}`}): ${stderrTail.trim() || "no output"} ` +
            `(if the state file ${options.stateFile} is damaged, move it away to start a fresh chain)`,
        );
      }
      if (await Promise.race([rpcAnswers(rpcUrl, options.chainId), spawnFailure])) break;
      if (Date.now() > deadline) throw new Error(`anvil did not answer on ${rpcUrl} within ${startTimeoutMs} ms`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  } catch (error) {
    await stop();
    throw error;
  }
  running = true;
  return { rpcUrl, stop };
}
