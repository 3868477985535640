// What players of other launchers expect, in the real window: three games queued behind one running
// download under a speed limit set in Preferences, one moved up; the download's server drops the
// connection and stays unreachable for a while, and the download retries and finishes by itself;
// the queue survives a restart of the program; a damaged install is found by "Verify files" and
// mended by "Repair"; and an uninstall asks with the folder's measured size and removes it.
import assert from "node:assert/strict";
import { existsSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { platformEndpoints, signedInClient } from "./launcher-backend.mjs";
import { actionText, clickText, hasText, script, settledAccount, signInThroughDialog } from "./launcher-page.mjs";
import { publishPaddedBuild, serveBuild } from "./launcher-padded-build.mjs";
import { answerNativeDialog } from "./nativeDialog.mjs";
import { startPlatform } from "./platform.mjs";
import { privateHome, programPath } from "./program.mjs";
import { screenshot } from "./screenshots.mjs";
import { startProgram, waitFor } from "./webdriver.mjs";

const APP = "talvo-app://localhost";
const MB = 1_000_000;
const LIMIT_MBPS = 1;
// The first game loses its network; the second is measured against the limit; the third is served
// slowly until the program has restarted, so that it is still running then, however slow the run.
const FLAKY = { slug: "starfall-drift", paddingBytes: 2 * MB };
const MEASURED = { slug: "pocket-orbit", paddingBytes: 3 * MB };
const SLOW = { slug: "rift-brawlers", buildOf: "starfall-drift", paddingBytes: 3 * MB, bytesPerSecond: 20_000 };
// However long the test takes to queue the others, the network comes back before the fifth retry.
const LONGEST_OUTAGE_MS = 40_000;

let platform;
let home;
let session;
let player;
const games = {};

const gamePage = (game) => `${APP}/games/${game.slug}`;

/**
 * Shows the game's page the way the page's own links do. Loading it anew would start the page over
 * while the host's downloads run on, which no player does: the window has no reload.
 */
async function openGame(game) {
  await session.evaluate(`history.pushState(null, "", "/games/${game.slug}"); dispatchEvent(new PopStateEvent("popstate"));`);
  await session.waitUntil(script(`return location.pathname === "/games/${game.slug}" && !!document.querySelector('[data-testid="game-action"]');`), 20000, `${game.slug}'s page`);
}
const actionIncludes = (text) => script(`return document.querySelector('[data-testid="game-action"]')?.innerText.includes(${JSON.stringify(text)}) ?? false;`);
/** The game's place in the download queue as its page shows it ("1", "2", …); null while not shown. */
const shownQueuePlace = script(`
  const queued = document.querySelector('[data-testid="queued-download"]');
  return queued?.innerText.match(/#(\\d+) in queue/)?.[1] ?? null;
`);

/** Waits for `check` in the page; a timeout names what the game's action and the stored queue showed. */
async function waitOnGamePage(check, timeoutMs, what) {
  try {
    return await session.waitUntil(check, timeoutMs, what);
  } catch (error) {
    await screenshot("download-queue-failure.png");
    const queue = await session.evaluate(`return localStorage.getItem("oru-download-queue");`);
    throw new Error(`${error.message}; the action shows: ${await session.evaluate(actionText)}; the queue: ${queue}`);
  }
}

/** Waits until the game's action shows `text` ("Play": shows nothing else). */
async function waitForAction(text, timeoutMs, what = text) {
  const shown = text === "Play" ? script(`return document.querySelector('[data-testid="game-action"]')?.innerText.trim() === "Play";`) : actionIncludes(text);
  return await waitOnGamePage(shown, timeoutMs, what);
}

/** On the game's page: "Get" when not owned yet, then "Install" through the install dialog. */
async function install(game) {
  await openGame(game);
  await session
    .waitUntil(script(`return !!(window.__t.startingWith("Install ·") || window.__t.byText("Get"));`), 30000, `${game.slug}'s action`)
    .catch(async (error) => {
      await screenshot("download-queue-failure.png");
      throw new Error(`${error.message}; the action shows: ${await session.evaluate(actionText)}`);
    });
  if (await session.evaluate(clickText("Get"))) await waitForAction("Install ·", 20000);
  await session.evaluate(clickText("Install ·", { prefix: true }));
  await session.waitUntil(hasText("Space required"), 10000, "the install dialog");
  await session.waitUntil(script(`const field = document.querySelector("#install-location"); return field && field.value !== "Resolving…";`), 10000, "the install location");
  await session.waitUntil(clickText("Install", { within: '[role="dialog"]' }), 10000, "the dialog's Install");
}

async function placeInQueue(game) {
  await openGame(game);
  return await waitOnGamePage(shownQueuePlace, 20000, `${game.slug} in the queue`);
}

/** Opens the game page's "Manage" menu (a menu that opens on the pointer going down) and picks `item`. */
async function manage(item) {
  await session.waitUntil(
    script(`
      const trigger = window.__t.byText("Manage");
      if (!trigger) return false;
      trigger.dispatchEvent(new PointerEvent("pointerdown", { bubbles: true, button: 0, pointerType: "mouse" }));
      return true;
    `),
    20000,
    "the Manage menu",
  );
  await session.waitUntil(
    script(`
      const entry = [...document.querySelectorAll('[role="menuitem"]')].find((e) => e.textContent.trim() === ${JSON.stringify(item)});
      if (!entry) return false;
      entry.click();
      return true;
    `),
    10000,
    `"${item}"`,
  );
}

const installPathOf = async (game) =>
  (await player.client.query("libraryEntries:getPlayableInfo", { gameId: game.gameId, platform: "linux" })).install.installPath;

before(async () => {
  platform = await startPlatform();
  const endpoints = platformEndpoints(platform.dataDir);
  const accounts = platform.demoAccounts();
  const admin = await signedInClient(endpoints, accounts.admin);
  // The third game's build is the first game's own, so it is copied before the first game's changes.
  for (const [name, game] of Object.entries({ SLOW, FLAKY, MEASURED })) {
    const published = await publishPaddedBuild(endpoints, admin, {
      ...game,
      versionSuffix: "queue",
      serve: (bytes) => serveBuild(bytes, { bytesPerSecond: game.bytesPerSecond }),
    });
    games[name] = { ...game, ...published };
  }
  player = { account: accounts.user, client: await signedInClient(endpoints, accounts.user) };
  home = privateHome();
  session = await startProgram({ program: programPath, env: home.env });
});

after(async () => {
  await session?.close();
  for (const game of Object.values(games)) await game.server.close();
  await platform?.stop();
  home?.remove();
});

test("three games queue behind a limited download that survives a lost network and a restart", async () => {
  const { FLAKY: flaky, MEASURED: measured, SLOW: slow } = games;
  await session.navigate(gamePage(flaky));
  await signInThroughDialog(session, player.account);

  // Preferences from the user menu: a download limit; one download at a time is the default.
  await session.waitUntil(script(`const trigger = window.__t.byLabel("Open user menu"); trigger?.click(); return !!trigger;`), 20000, "the user menu");
  await session.waitUntil(clickText("Preferences"), 10000, "Preferences in the user menu");
  await session.waitUntil(
    script(`
      const box = [...document.querySelectorAll('[role="dialog"] input[type="checkbox"]')].find((e) => e.parentElement.textContent.includes("Limit download speed"));
      const field = window.__t.byLabel("Download limit in MB/s");
      if (!box || !field) return false;
      if (!box.checked) box.click();
      return !field.disabled && (window.__t.type(field, "${LIMIT_MBPS}"), true);
    `),
    10000,
    "the download limit field",
  );
  assert.equal(await session.evaluate(script(`return document.querySelector("#parallel-downloads").value;`)), "1");
  await screenshot("download-queue-preferences.png");
  await session.evaluate(clickText("Save"));
  await session.waitUntil(script(`return !window.__t.byLabel("Download limit in MB/s");`), 10000, "Preferences to close");

  // The first download loses its connection after half a megabyte, and the network stays down.
  flaky.server.cutNetwork(500_000);
  const restore = setTimeout(() => flaky.server.restoreNetwork(), LONGEST_OUTAGE_MS);
  try {
    await install(flaky);
    await waitForAction("Retrying in", 30000, "the automatic retry's countdown");
    assert.match(await session.evaluate(actionText), /Retrying in \d+ s/);
    await screenshot("download-queue-retrying.png");

    // Two more wait their turn, with their places; the last one moves up.
    await install(measured);
    await waitForAction("Queued", 15000);
    assert.equal(await placeInQueue(measured), "1");
    await install(slow);
    await waitForAction("Queued", 15000);
    assert.equal(await placeInQueue(slow), "2");
    assert.ok(await session.evaluate(clickText("Move up")));
    await waitFor(async () => (await session.evaluate(shownQueuePlace)) === "1", 10000, "the move up");
    assert.equal(await placeInQueue(measured), "2");
    await screenshot("download-queue-queued.png");
  } finally {
    flaky.server.restoreNetwork();
    clearTimeout(restore);
  }
  // The network is back; nobody presses anything, and the first game installs at its next retry,
  // which may be half a minute away.
  await openGame(flaky);
  await waitForAction("Play", 90000, "the first game installed after its retries");
  assert.ok(flaky.server.transfers.length >= 2, "the download was resumed after the drop");
  assert.ok(flaky.server.transfers.at(-1).from > 0, "the resume asked for the rest only");

  // The game moved up runs next; the other still waits.
  await openGame(slow);
  await waitForAction("Downloading", 30000, "the moved-up game's download");
  assert.equal(await placeInQueue(measured), "1");

  // The program ends and starts again: the running download and the waiting one come back.
  await session.close();
  session = await startProgram({ program: programPath, env: home.env });
  await session.navigate(gamePage(measured));
  if ((await settledAccount(session)) === "signed-out") await signInThroughDialog(session, player.account);
  assert.equal(await placeInQueue(measured), "1", "the waiting download is still queued after the restart");
  await screenshot("download-queue-after-restart.png");
  slow.server.setBytesPerSecond(undefined);

  // It starts by itself once the other one is done; its transfer keeps to the limit (loosely).
  const first = await session.waitUntil(
    script(`const match = (document.querySelector('[data-testid="game-action"]')?.innerText ?? "").match(/Downloading[\\s\\S]*?([\\d.]+) (B|KB|MB) \\//); return match && { value: Number(match[1]), unit: match[2], at: Date.now() };`),
    90000,
    "the queued game's download",
  );
  const from = first.value * { B: 1, KB: 1e3, MB: 1e6 }[first.unit];
  await waitForAction("Play", 60000, "the queued game installed");
  const elapsedSeconds = (Date.now() - first.at) / 1000;
  const size = measured.server.transfers.at(-1).from + measured.server.transfers.at(-1).sent;
  const rate = (size - from) / elapsedSeconds;
  assert.ok(rate <= 1.5 * LIMIT_MBPS * MB, `${Math.round(rate)} B/s under a limit of ${LIMIT_MBPS} MB/s`);
  await openGame(slow);
  await waitForAction("Play", 60000, "the moved-up game installed");
});

test("a damaged install is found by Verify files and mended by Repair, then uninstalled", async () => {
  const { FLAKY: flaky } = games;
  const installPath = await installPathOf(flaky);
  const files = readdirSync(installPath, { recursive: true, withFileTypes: true }).filter((entry) => entry.isFile() && !entry.parentPath.includes(".download"));
  const missing = files.find((entry) => entry.name !== "padding.bin");
  rmSync(path.join(missing.parentPath, missing.name));
  writeFileSync(path.join(installPath, "padding.bin"), "damaged");

  await session.navigate(gamePage(flaky));
  await waitForAction("Play", 20000);
  await manage("Verify files");
  const report = await session.waitUntil(script(`return document.querySelector('[data-testid="verify-report"]')?.innerText;`), 30000, "the verify report");
  assert.match(report, /1 file missing, 1 changed of \d+\./);
  assert.match(report, /padding\.bin \(changed\)/);
  assert.ok(report.includes(`${path.relative(installPath, path.join(missing.parentPath, missing.name))} (missing)`), report);
  await screenshot("download-queue-verify-report.png");
  assert.ok(await session.evaluate(clickText("Repair")));
  await waitForAction("Downloading", 20000, "the repair's download");
  await waitForAction("Play", 60000, "the repaired game");
  await manage("Verify files");
  const clean = await session.waitUntil(script(`return document.querySelector('[data-testid="verify-report"]')?.innerText;`), 30000, "the second report");
  assert.match(clean, /All \d+ files are intact\./);
  await session.evaluate(clickText("Dismiss"));

  // The confirmation (the shell's own box, which names the folder and this size) measures what is on
  // disk now: here the repaired build plus a save the game wrote.
  writeFileSync(path.join(installPath, "save.dat"), "x".repeat(250_000));
  const onDisk = readdirSync(installPath, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .reduce((sum, entry) => sum + statSync(path.join(entry.parentPath, entry.name)).size, 0);
  const measured = await session.evaluate(`return await window.__TALVO_HOST__.invoke("installed_game_size", { gameId: ${JSON.stringify(flaky.gameId)} });`);
  assert.equal(measured, onDisk);
  await manage("Uninstall");
  await answerNativeDialog("Uninstall", "Return");
  await waitForAction("Install ·", 30000, "Install again after the uninstall");
  assert.equal(existsSync(installPath), false);
  await session.waitUntil(script(`return /Uninstalled\\. [\\d.]+ MB freed\\./.test(document.body.innerText);`), 10000, "the space freed");
});
