// Playing with no platform, in the real window: install the demo game, stop the platform, start the
// program again, see the offline notice, play the game from the library, start the platform again
// and see the play time take that session in exactly once, with nothing pressed.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { platformEndpoints, signedInClient } from "./launcher-backend.mjs";
import { clickText, hasText, script, signInThroughDialog } from "./launcher-page.mjs";
import { startPlatform } from "./platform.mjs";
import { privateHome, programPath } from "./program.mjs";
import { startProgram } from "./webdriver.mjs";

const SLUG = "starfall-drift";
const APP = "talvo-app://localhost";
const OFFLINE = "Offline — your installed games are ready to play";

let platform;
let session;
let home;
let accounts;

const invoke = (command, args = {}) =>
  `return await window.__TALVO_HOST__.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)});`;

async function playtime(gameId) {
  const client = await signedInClient(platformEndpoints(platform.dataDir), accounts.user);
  const info = await client.query("libraryEntries:getPlayableInfo", { gameId, platform: "linux" });
  return info.install?.playtimeSeconds ?? 0;
}

before(async () => {
  platform = await startPlatform();
  accounts = platform.demoAccounts();
  home = privateHome();
  session = await startProgram({ program: programPath, env: home.env });
});

after(async () => {
  await session?.close();
  await platform?.stop();
  home?.remove();
});

test("a session played with no platform is counted once it is back", async () => {
  // Online: get and install the demo game; the game page's answer fills the library cache.
  await session.navigate(`${APP}/games/${SLUG}`);
  await signInThroughDialog(session, accounts.user);
  await session.waitUntil(clickText("Get"), 20000, "the Get button");
  await session.waitUntil(clickText("Install ·", { prefix: true }), 20000, "Install");
  await session.waitUntil(hasText("Space required"), 10000, "the install dialog");
  await session.waitUntil(
    script(`const field = document.querySelector("#install-location"); return field && field.value !== "Resolving…";`),
    10000,
    "the install location",
  );
  await session.evaluate(clickText("Install", { within: '[role="dialog"]' }));
  await session.waitUntil(
    script(`return document.querySelector('[data-testid="game-action"]')?.innerText.trim() === "Play";`),
    60000,
    "Play after the install",
  );
  const cached = await session.waitUntil(
    script(`const cache = await window.__TALVO_HOST__.invoke("read_library_cache");
      return Object.values(cache?.games ?? {}).find((game) => game.slug === ${JSON.stringify(SLUG)});`),
    10000,
    "the game in the library cache",
  );
  const gameId = cached.gameId;
  const playerId = (await session.evaluate(invoke("read_library_cache"))).user.convexId;
  const before = await playtime(gameId);

  // No platform: the program starts, says so once, and lists and starts the installed game.
  await session.close();
  session = null;
  await platform.stop({ keepData: true });
  session = await startProgram({ program: programPath, env: home.env });
  await session.navigate(`${APP}/account/library`);
  await session.waitUntil(hasText(OFFLINE), 30000, "the offline notice");
  assert.equal(await session.evaluate(`return document.querySelectorAll('[data-testid="offline-banner"]').length;`), 1);
  const row = `[data-testid="offline-game"][data-game-id="${gameId}"]`;
  await session.waitUntil(clickText("Play", { within: row }), 20000, "Play in the offline library");
  await session.waitUntil(hasText("Launching…"), 5000, "Launching…");
  // The demo game runs a few seconds and quits by itself.
  await session.waitUntil(
    script(`return window.__t.byText("Play", document.querySelector(${JSON.stringify(row)}) ?? undefined)?.disabled === false;`),
    60000,
    "the game to end",
  );
  const keptFor = (playerId) => session.evaluate(invoke("pending_play_sessions", { playerId }));
  const [played, ...more] = await keptFor(playerId);
  assert.equal(more.length, 0);
  assert.deepEqual(await keptFor("someone-else"), [], "sessions are kept per player");
  assert.equal(played.gameId, gameId);
  assert.ok(played.seconds >= 3, `played ${played.seconds} s`);

  // The platform comes back: the notice goes, and the session is sent once.
  platform = await startPlatform({ dataDir: platform.dataDir });
  await session.waitUntil(script(`return !document.body.innerText.includes(${JSON.stringify(OFFLINE)});`), 90000, "the notice to go");
  const deadline = Date.now() + 60000;
  while ((await playtime(gameId)) !== before + played.seconds) {
    assert.ok(Date.now() < deadline, `play time ${await playtime(gameId)}, expected ${before + played.seconds}`);
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  await session.waitUntil(
    `return (await window.__TALVO_HOST__.invoke("pending_play_sessions", ${JSON.stringify({ playerId })})).length === 0;`,
    10000,
    "the host's queue to empty",
  );
  // Nothing is sent again by the next start of the program.
  await session.close();
  session = await startProgram({ program: programPath, env: home.env });
  await session.navigate(`${APP}/account/library`);
  await session.waitUntil(hasText("Game Library"), 30000, "the library");
  assert.equal(await playtime(gameId), before + played.seconds);
});
