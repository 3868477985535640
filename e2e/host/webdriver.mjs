// A small W3C WebDriver client for WebKitWebDriver, enough to drive the program's own window.
import { spawn } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { createServer } from "node:net";

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

export async function waitFor(check, timeoutMs, what) {
  const deadline = Date.now() + timeoutMs;
  let lastError;
  for (;;) {
    try {
      const value = await check();
      if (value) return value;
      lastError = undefined;
    } catch (error) {
      lastError = error; // not yet
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out waiting for ${what}${lastError ? ` (last attempt: ${lastError.message})` : ""}`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

export class Session {
  constructor(base, id, driver) {
    this.base = base;
    this.id = id;
    this.driver = driver;
  }

  async command(method, path, body) {
    const response = await fetch(`${this.base}/session/${this.id}${path}`, {
      method,
      headers: { "content-type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value && value.error) throw new Error(`${value.error}: ${value.message}`);
    return value;
  }

  url() {
    return this.command("GET", "/url");
  }

  navigate(url) {
    return this.command("POST", "/url", { url });
  }

  /** Runs `body` as an async function in the page; its return value comes back. */
  evaluate(body, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      (async (...args) => { ${body} })(...Array.from(arguments).slice(0, -1))
        .then((value) => done({ value }), (error) => done({ error: String(error && error.message || error) }));`;
    return this.command("POST", "/execute/async", { script, args }).then((result) => {
      if (result && "error" in result) throw new Error(`page script failed: ${result.error}`);
      return result?.value;
    });
  }

  /** Waits until `body` (async function body) returns something truthy in the page. */
  async waitUntil(body, timeoutMs = 15000, what = body) {
    try {
      return await waitFor(() => this.evaluate(body), timeoutMs, what);
    } catch (error) {
      // What the window showed makes a timeout in an unattended run readable.
      const page = await this.evaluate(`return location.href + "\\n" + document.body.innerText.replace(/\\s+/g, " ").slice(0, 800);`).catch(() => "");
      throw new Error(`${error.message}${page ? `\nthe page: ${page}` : ""}`);
    }
  }

  async screenshot() {
    return Buffer.from(await this.command("GET", "/screenshot"), "base64");
  }

  /**
   * Ends the session and waits for the program to be gone: a program started again at once would
   * otherwise meet the first one's locks (a partial download, the keystore) while it is still exiting.
   */
  async close() {
    const programs = childProcesses(this.driver.pid);
    try {
      await this.command("DELETE", "");
      await waitFor(() => !programs.some(isRunning), 15000, "the program to exit after its session ended").catch((error) => {
        for (const pid of programs.filter(isRunning)) process.kill(pid, "SIGKILL");
        throw error;
      });
    } finally {
      this.driver.kill();
    }
  }
}

function childProcesses(pid) {
  try {
    return readdirSync(`/proc/${pid}/task`).flatMap((thread) =>
      readFileSync(`/proc/${pid}/task/${thread}/children`, "utf8").split(" ").filter(Boolean).map(Number),
    );
  } catch {
    return [];
  }
}

/** A process that has exited (a zombie not yet reaped included) holds no locks any more. */
function isRunning(pid) {
  try {
    return !/^\d+ \(.*\) Z /s.test(readFileSync(`/proc/${pid}/stat`, "utf8"));
  } catch {
    return false;
  }
}

/**
 * Starts WebKitWebDriver and a session whose browser is the program, started with --automation and
 * `args` (links it is opened with, for example).
 */
export async function startProgram({ program, env = {}, args = [] }) {
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], {
    env: { ...process.env, NO_AT_BRIDGE: "1", ...env },
    stdio: ["ignore", "ignore", "inherit"],
  });
  const base = `http://127.0.0.1:${port}`;
  await waitFor(() => fetch(`${base}/status`).then((r) => r.ok), 10000, "WebKitWebDriver");
  const response = await fetch(`${base}/session`, {
    method: "POST",
    headers: { "content-type": "application/json" },
    body: JSON.stringify({
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: program, args: ["--automation", ...args] } } },
    }),
  });
  const { value } = await response.json();
  if (!value?.sessionId) {
    driver.kill();
    throw new Error(`cannot start the program: ${JSON.stringify(value)}`);
  }
  return new Session(base, value.sessionId, driver);
}
