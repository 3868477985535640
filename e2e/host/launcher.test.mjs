// From the store to a running demo game and back, in the real window against the local platform:
// get the game, install it through the dialog with a pause and a resume, play it, and watch the
// library's play time and last-played day change without a reload.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { platformEndpoints, signedInClient } from "./launcher-backend.mjs";
import { actionText, clickText, hasText, libraryRow, script, signInThroughDialog } from "./launcher-page.mjs";
import { publishPaddedBuild, serveSlowly } from "./launcher-padded-build.mjs";
import { startPlatform } from "./platform.mjs";
import { privateHome, programPath } from "./program.mjs";
import { screenshot } from "./screenshots.mjs";
import { startProgram } from "./webdriver.mjs";

const SLUG = "starfall-drift";
const APP = "talvo-app://localhost";
const PADDING_BYTES = 3 * 1024 * 1024;
const DAY_MS = 24 * 60 * 60 * 1000;

let platform;
let session;
let home;
let slowBuild;
let player;
let gameId;

/** Polls the library's list row of the demo game until `accept` takes it. */
async function waitForRow(accept, what, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const row = await session.evaluate(libraryRow(SLUG));
    if (row && accept(row)) return row;
    if (Date.now() > deadline) {
      await screenshot("launcher-failure.png");
      throw new Error(`timed out waiting for ${what}; row: ${JSON.stringify(row)}; page: ${await session.url()}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

before(async () => {
  platform = await startPlatform();
  const endpoints = platformEndpoints(platform.dataDir);
  const accounts = platform.demoAccounts();
  // About five seconds for the whole file: slow enough to pause.
  ({ gameId, server: slowBuild } = await publishPaddedBuild(endpoints, await signedInClient(endpoints, accounts.admin), {
    slug: SLUG,
    paddingBytes: PADDING_BYTES,
    versionSuffix: "e2e",
    serve: (bytes) => serveSlowly(bytes, Math.ceil(bytes.length / 5)),
  }));
  player = { account: accounts.user, client: await signedInClient(endpoints, accounts.user) };
  home = privateHome();
  session = await startProgram({ program: programPath, env: home.env });
});

after(async () => {
  await session?.close();
  await slowBuild?.close();
  await platform?.stop();
  home?.remove();
});

test("a newcomer gets, installs, plays the demo game and sees the play time recorded", async () => {
  await session.navigate(`${APP}/games/${SLUG}`);
  await signInThroughDialog(session, player.account);

  await session.waitUntil(clickText("Get"), 20000, "the Get button");
  await session.waitUntil(script(`return document.querySelector('[data-testid="game-action"]')?.innerText.includes("Install ·");`), 20000, "Install");

  // An earlier session three days ago, so that the library has something to change from.
  await player.client.mutation("libraryEntries:recordPlaySession", {
    gameId,
    startedAt: Date.now() - 3 * DAY_MS - 60_000,
    seconds: 58,
  });

  await session.evaluate(clickText("Install ·", { prefix: true }));
  await session.waitUntil(hasText("Space required"), 10000, "the install dialog");
  const location = await session.waitUntil(
    script(`const field = document.querySelector("#install-location"); return field && field.value !== "Resolving…" && field.value;`),
    10000,
    "the install location",
  );
  assert.ok(location.startsWith(home.home), `installs below the private home, not ${location}`);
  await session.waitUntil(hasText(" free"), 10000, "the free space");
  await screenshot("launcher-install-dialog.png");
  await session.evaluate(clickText("Install", { within: '[role="dialog"]' }));

  // Progress with sizes, then a pause and a resume.
  const progress = await session.waitUntil(
    script(`const text = document.querySelector('[data-testid="game-action"]')?.innerText ?? ""; return /Downloading[\\s\\S]*\\/ /.test(text) && text;`),
    15000,
    "download progress",
  );
  assert.match(progress, /\d+(\.\d)? (B|KB|MB) \/ 3\.0 MB/);
  assert.ok(await session.evaluate(clickText("Pause")));
  await session.waitUntil(script(`return document.querySelector('[data-testid="game-action"]')?.innerText.includes("Resume");`), 15000, "Paused");
  assert.match(await session.evaluate(actionText), /^Paused /);
  await screenshot("launcher-paused.png");
  assert.ok(await session.evaluate(clickText("Resume")));
  await session.waitUntil(script(`return document.querySelector('[data-testid="game-action"]')?.innerText.trim() === "Play";`), 60000, "Play after the install");
  await screenshot("launcher-game-page.png");

  // The library before playing: the earlier session, the installed size.
  await session.navigate(`${APP}/account/library?view=list`);
  const installedRow = await waitForRow((row) => row["Time Played"] !== "—", "the row's play data");
  assert.equal(installedRow["Time Played"], "0 min");
  assert.equal(installedRow["Last Played"], "3 days ago");
  assert.equal(installedRow.Size, "3.0 MB");

  // Play from the library; the demo game runs about five seconds and exits before it counts as running.
  assert.ok(await session.evaluate(clickText("Play", { within: `[data-slug="${SLUG}"]` })));
  await waitForRow((row) => row.action.includes("Launching…"), "Launching…", 5000);
  await screenshot("launcher-launching.png");
  const afterPlay = await waitForRow((row) => row["Last Played"] === "Today", "the recorded session", 30000);
  assert.equal(afterPlay["Time Played"], "1 min");
  assert.equal(afterPlay.action, "Play");
  await screenshot("launcher-library.png");

  const info = await player.client.query("libraryEntries:getPlayableInfo", { gameId, platform: "linux" });
  assert.ok(info.install.playtimeSeconds >= 58 + 4, `play time ${info.install.playtimeSeconds}`);
  assert.ok(info.install.launchCommand.startsWith(location));
});
