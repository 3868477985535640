// The update loop with real release files: the program runs from a portable bundle folder, the local
// platform offers the next version, the UI asks, and on "Update" the program replaces its folder and
// restarts as the new version with the user's session, wallet and installed games where they were.
// A tampered archive, a signature by a foreign key and a kill between download and swap all leave
// the first version running and its folder untouched.
import assert from "node:assert/strict";
import { execFile, spawn } from "node:child_process";
import { mkdirSync, readFileSync, readdirSync, readlinkSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { after, before, test } from "node:test";
import { promisify } from "node:util";

import { script, settledAccount, signInThroughDialog } from "./launcher-page.mjs";
import { answerNativeDialog, visibleWindows } from "./nativeDialog.mjs";
import { startPlatform } from "./platform.mjs";
import { privateHome } from "./program.mjs";
import { NAME, installBundle, makeBundles, programVersion, publish, sha256 } from "./update-release.mjs";
import { startPrivateKeyring } from "./walletKeyring.mjs";
import { startProgram, waitFor } from "./webdriver.mjs";

const run = promisify(execFile);
const APP = "talvo-app://localhost";
const GAME_ID = "update-test-game";
const WALLET_PASSWORD = "update test wallet";

let platform;
let bundles;
let home;
let keyring;
let release;
let installedFolder;
let account;
let walletAddress;

/** Answers the native "Update available" box with a key: Return for "Update", Escape for "Later". */
const answerUpdateDialog = (key) => answerNativeDialog("Update available", key);

const invoke = (session, command, args = {}) =>
  session.evaluate(`return await window.__TALVO_HOST__.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)});`);

/** The folder's files as name → digest: what "nothing replaced" compares. */
function fingerprint(folder) {
  const files = {};
  for (const entry of readdirSync(folder, { recursive: true, withFileTypes: true })) {
    if (entry.isFile()) files[path.relative(folder, path.join(entry.parentPath, entry.name))] = sha256(path.join(entry.parentPath, entry.name));
  }
  return files;
}

/** Staging folders an unfinished install left beside the installed one. */
const leftovers = () => readdirSync(path.dirname(installedFolder)).filter((name) => name !== NAME);

/** The process of the program started from the installed folder (under WebKitWebDriver). */
function installedProcess() {
  const program = path.join(installedFolder, NAME);
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      if (readlinkSync(`/proc/${pid}/exe`) === program) return Number(pid);
    } catch {
      // gone, or not ours
    }
  }
  return undefined;
}

const headless = async (program, command, args = {}) => {
  const { stdout } = await run(program, ["--invoke", command, JSON.stringify(args)], { env: { ...process.env, ...keyring.env } });
  return JSON.parse(stdout.trim().split("\n").at(-1));
};

/** A one-file game served from loopback, installed with the program's own download command. */
async function installGame(program) {
  const archive = path.join(bundles.work, "game.zip");
  await run("python3", [
    "-c",
    "import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w') as z:\n  info = zipfile.ZipInfo('game')\n  info.external_attr = 0o755 << 16\n  z.writestr(info, '#!/bin/sh\\nexit 0\\n')",
    archive,
  ]);
  const bytes = readFileSync(archive);
  const server = createServer((req, res) => {
    res.writeHead(200, { "content-type": "application/zip", "content-length": bytes.length });
    res.end(bytes);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  try {
    await headless(program, "download_game", {
      gameId: GAME_ID,
      url: `http://127.0.0.1:${server.address().port}/game.zip`,
      version: "1.0",
      sha256: sha256(archive),
      launchPath: "game",
    });
  } finally {
    server.close();
  }
}

before(async () => {
  // Each is kept as soon as it exists, so that `after` stops it whatever fails later.
  const starting = startPlatform().then((started) => (platform = started));
  bundles = await makeBundles();
  await starting;
  home = privateHome();
  keyring = await startPrivateKeyring(home);
  installedFolder = path.join(home.home, "apps", NAME);
  mkdirSync(path.dirname(installedFolder), { recursive: true });
  account = platform.demoAccounts().user;
  assert.notEqual(bundles.first.version, bundles.next.version);
});

after(async () => {
  keyring?.stop();
  await platform?.stop();
  home?.remove();
  bundles?.remove();
});

test("the user's session, wallet and an installed game are set up in the first version", async () => {
  const program = installBundle(bundles.first, installedFolder);
  await installGame(program);
  const session = await startProgram({ program, env: keyring.env });
  try {
    await session.navigate(`${APP}/`);
    await signInThroughDialog(session, account);
    assert.equal(await settledAccount(session), "signed-in");
    const created = await invoke(session, "wallet_create", { password: WALLET_PASSWORD });
    walletAddress = created.address;
    assert.equal(await invoke(session, "plugin:app|version"), bundles.first.version);
  } finally {
    await session.close();
  }
  release = await publish(platform, bundles.next);
});

/** Starts the installed program, accepts the offered update and answers the error the UI logged. */
async function acceptUpdateExpectingFailure() {
  const before = fingerprint(installedFolder);
  const session = await startProgram({ program: path.join(installedFolder, NAME), env: keyring.env });
  try {
    // The UI asks once per start; its log is caught from here on.
    await waitFor(async () => (await visibleWindows("Update available")).length > 0, 60000, "the update dialog");
    await session.evaluate(
      script(`
        window.__updateErrors = [];
        const original = console.error.bind(console);
        console.error = (...args) => { window.__updateErrors.push(args.map(String).join(" ")); original(...args); };
      `),
    );
    await answerUpdateDialog("Return");
    const logged = await session.waitUntil(
      `return window.__updateErrors.find((line) => line.startsWith("[updater] update check failed:"));`,
      120000,
      "the refused update",
    );
    assert.equal(await invoke(session, "plugin:app|version"), bundles.first.version, "the first version keeps running");
    assert.deepEqual(fingerprint(installedFolder), before, "nothing of the installed folder changed");
    assert.deepEqual(leftovers(), []);
    return logged;
  } finally {
    await session.close();
  }
}

test("a tampered archive is refused and the first version keeps running", async () => {
  release.tamper();
  try {
    assert.match(await acceptUpdateExpectingFailure(), /the update's signature does not verify with the updater key/);
  } finally {
    release.restoreGenuine();
  }
});

test("an archive signed with another key is refused and the first version keeps running", async () => {
  await release.signWithOtherKey();
  try {
    assert.match(await acceptUpdateExpectingFailure(), /the update was signed with a different key than the updater key/);
  } finally {
    release.restoreGenuine();
  }
});

test("a kill between the verified download and the swap leaves a working first version", async () => {
  const before = fingerprint(installedFolder);
  let session = await startProgram({ program: path.join(installedFolder, NAME), env: keyring.env });
  try {
    await answerUpdateDialog("Escape");
    const offered = await invoke(session, "plugin:updater|check");
    assert.equal(offered.version, bundles.next.version);
    await invoke(session, "plugin:updater|download");
    const pid = installedProcess();
    assert.ok(pid, "the program's process");
    process.kill(pid, "SIGKILL");
    await waitFor(() => installedProcess() === undefined, 30000, "the killed program to be gone");
  } finally {
    await session.close().catch(() => {});
  }
  // What a kill in the middle of unpacking leaves: a half-filled staging folder beside the installed one.
  const unfinished = path.join(path.dirname(installedFolder), `.${NAME}.update-killed`);
  mkdirSync(path.join(unfinished, "unpacked", NAME), { recursive: true });
  writeFileSync(path.join(unfinished, "unpacked", NAME, NAME), "half a program");
  assert.deepEqual(fingerprint(installedFolder), before, "the installed folder is untouched");

  session = await startProgram({ program: path.join(installedFolder, NAME), env: keyring.env });
  try {
    await answerUpdateDialog("Escape");
    assert.equal(await invoke(session, "plugin:app|version"), bundles.first.version);
    await session.navigate(`${APP}/`);
    assert.equal(await settledAccount(session), "signed-in", "the first version starts as before, signed in");
  } finally {
    await session.close();
  }
});

test("accepting the update restarts the program as the next version with the user's data intact", async () => {
  const program = path.join(installedFolder, NAME);
  const child = spawn(program, [], { env: { ...process.env, ...keyring.env, NO_AT_BRIDGE: "1" }, stdio: "ignore" });
  const exited = new Promise((resolve) => child.once("exit", resolve));
  try {
    await answerUpdateDialog("Return");
    // The same process re-executes the program's path, which now holds the next version.
    const nextDigest = sha256(bundles.next.program);
    await waitFor(() => sha256(`/proc/${child.pid}/exe`) === nextDigest, 180000, "the restart as the next version");
    assert.equal(statSync(`/proc/${child.pid}/exe`).ino, statSync(program).ino);
    assert.equal(sha256(program), nextDigest);
    await waitFor(async () => (await visibleWindows("Talvo Games & Clubs")).length > 0, 60000, "the restarted window");
  } finally {
    child.kill("SIGTERM");
    await exited;
  }
  assert.equal(await programVersion(program), bundles.next.version);
  assert.deepEqual(leftovers().filter((name) => !name.endsWith("update-killed")), [], "the replaced copy is removed");

  const session = await startProgram({ program, env: keyring.env });
  try {
    assert.equal(await invoke(session, "plugin:app|version"), bundles.next.version);
    await session.navigate(`${APP}/`);
    assert.equal(await settledAccount(session), "signed-in", "the session is kept");
    assert.equal(await invoke(session, "wallet_has_wallet"), true);
    // A restart locks the wallet; the same password opens the same key.
    assert.equal(await invoke(session, "wallet_unlock", { password: WALLET_PASSWORD }), walletAddress);
    const games = await invoke(session, "list_installed_games");
    assert.ok(JSON.stringify(games).includes(GAME_ID), `the installed game is listed: ${JSON.stringify(games)}`);
  } finally {
    await session.close();
  }
});
