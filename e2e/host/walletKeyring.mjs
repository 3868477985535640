// A Secret Service of the test's own: a private D-Bus session bus with gnome-keyring's secrets component,
// its login keyring created and unlocked inside the test's private home. The program started with
// `env` keeps its wallet password there, and finds it again after a restart.
import { execFile, spawn } from "node:child_process";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { promisify } from "node:util";

const run = promisify(execFile);

function firstLine(stream) {
  return new Promise((resolve, reject) => {
    let text = "";
    stream.on("data", (chunk) => {
      text += chunk;
      const end = text.indexOf("\n");
      if (end >= 0) resolve(text.slice(0, end).trim());
    });
    stream.on("error", reject);
    stream.on("end", () => reject(new Error(`the bus printed no address: ${text}`)));
  });
}

async function waitForName(env, name, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const { stdout } = await run(
      "dbus-send",
      ["--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", `string:${name}`],
      { env: { ...process.env, ...env } },
    );
    if (stdout.includes("boolean true")) return;
    if (Date.now() > deadline) throw new Error(`${name} did not appear on the private bus`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/** Starts the bus and the unlocked keyring for `home` (a `privateHome()`); `stop()` ends both. */
export async function startPrivateKeyring(home) {
  const runtimeDir = path.join(home.home, "runtime");
  mkdirSync(runtimeDir, { recursive: true, mode: 0o700 });
  const bus = spawn("dbus-daemon", ["--session", "--nofork", "--print-address=1"], { stdio: ["ignore", "pipe", "ignore"] });
  const env = {
    ...home.env,
    XDG_RUNTIME_DIR: runtimeDir,
    DBUS_SESSION_BUS_ADDRESS: await firstLine(bus.stdout),
  };
  const keyring = spawn("gnome-keyring-daemon", ["--foreground", "--unlock", "--components=secrets"], {
    env: { ...process.env, ...env },
    stdio: ["pipe", "ignore", "ignore"],
  });
  // The login keyring's own password, read once from standard input.
  keyring.stdin.end("test keyring password");
  const stop = () => {
    keyring.kill();
    bus.kill();
  };
  try {
    await waitForName(env, "org.freedesktop.secrets");
  } catch (error) {
    stop();
    throw error;
  }
  return { env, stop };
}
