// The publishing loop ends in a player's window: the demo developer uploads a new free game's Linux
// build and thumbnail through the platform's upload slots and submits it, the demo admin approves it,
// and the player gets, installs and starts it in the real window — the bytes the developer uploaded
// are what the program downloads, checks and unpacks.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";

import { platformEndpoints, signedInClient } from "./launcher-backend.mjs";
import { clickText, hasText, script, signInThroughDialog } from "./launcher-page.mjs";
import { repositoryRoot } from "./program.mjs";
import { screenshot } from "./screenshots.mjs";
import { windowWithPlatform } from "./windowWithPlatform.mjs";

const APP = "talvo-app://localhost";
// A demo game whose Linux build the developer's upload reuses: a real program that runs and exits.
const DEMO_SLUG = "starfall-drift";

const fixture = windowWithPlatform();

/** Asks `client` for an upload slot with `slotArgs` and puts `bytes` there; answers the stored key. */
async function upload(client, slotAction, slotArgs, bytes) {
  const slot = await client.action(slotAction, slotArgs);
  const response = await fetch(slot.uploadUrl, { method: "PUT", headers: { "content-type": slotArgs.contentType }, body: bytes });
  assert.equal(response.status, 200, `upload through ${slotAction}`);
  return slot.storageKey;
}

test("a game a developer uploads and an admin approves installs and starts in a player's window", async () => {
  const { platform, session } = fixture;
  const endpoints = platformEndpoints(platform.dataDir);
  const accounts = platform.demoAccounts();
  const [developer, admin] = await Promise.all([signedInClient(endpoints, accounts.developer), signedInClient(endpoints, accounts.admin)]);

  const demo = await admin.query("games:getGame", { gameId: (await admin.query("games:getGameDetail", { slug: DEMO_SLUG }))._id });
  const demoBuild = demo.builds.find((build) => build.platform === "linux" && build.isCurrent);
  const buildBytes = Buffer.from(await (await fetch(`${endpoints.assetBaseUrl}/${demoBuild.distribution.storageKey}`)).arrayBuffer());

  const suffix = Date.now().toString(36);
  const title = `Lantern Relay ${suffix}`;
  const gameId = await developer.mutation("games:createGame", {
    title,
    slug: `lantern-relay-${suffix}`,
    shortDescription: "Carry the light across the night shift.",
    description: "A short relay game published through the developer portal.",
    developer: "Demo Developer",
    publisher: "Demo Developer",
    genres: ["Action"],
    tags: ["relay"],
    releaseStatus: "released",
    earlyAccess: false,
    price: 0,
    platforms: { windows: false, macos: false, android: false, ios: false },
  });
  const thumbnail = readFileSync(path.join(repositoryRoot, "ui/public/apple-touch-icon.png"));
  const thumbnailKey = await upload(developer, "storage:getThumbnailUploadUrl", { gameId, fileName: "card.png", contentType: "image/png" }, thumbnail);
  await developer.mutation("games:setGameThumbnail", { gameId, storageKey: thumbnailKey });
  const buildKey = await upload(
    developer,
    "storage:getBuildUploadUrl",
    { gameId, platform: "linux", version: "1.0.0", fileName: "lantern-relay.zip", contentType: "application/zip" },
    buildBytes,
  );
  await developer.mutation("games:addBuild", {
    gameId,
    platform: "linux",
    version: "1.0.0",
    distribution: { kind: "hosted", storageKey: buildKey },
    fileSize: buildBytes.length,
    installSize: demoBuild.installSize,
    sha256: createHash("sha256").update(buildBytes).digest("hex"),
    launchPath: demoBuild.launchPath,
  });
  await developer.mutation("games:submitForReview", { gameId });
  await admin.mutation("games:approveGame", { gameId });

  await session.navigate(`${APP}/games/lantern-relay-${suffix}`);
  await signInThroughDialog(session, accounts.user);
  await session.waitUntil(hasText(title), 30000, "the published game's page");
  await session.waitUntil(clickText("Get"), 20000, "the Get button");
  await session.waitUntil(script(`return document.querySelector('[data-testid="game-action"]')?.innerText.includes("Install ·");`), 20000, "Install");
  await session.evaluate(clickText("Install ·", { prefix: true }));
  await session.waitUntil(hasText(" free"), 15000, "the install dialog with the free space");
  await session.evaluate(clickText("Install", { within: '[role="dialog"]' }));
  await session.waitUntil(script(`return document.querySelector('[data-testid="game-action"]')?.innerText.trim() === "Play";`), 60000, "Play after the install");
  await screenshot("publish-installed.png");

  // The demo program runs a few seconds and exits; its session is recorded for the player.
  assert.ok(await session.evaluate(clickText("Play", { within: '[data-testid="game-action"]' })));
  const player = await signedInClient(endpoints, accounts.user);
  const deadline = Date.now() + 30000;
  for (;;) {
    const info = await player.query("libraryEntries:getPlayableInfo", { gameId, platform: "linux" });
    if (info?.install?.lastPlayedAt) {
      assert.equal(info.build.sha256, createHash("sha256").update(buildBytes).digest("hex"));
      break;
    }
    assert.ok(Date.now() < deadline, "the played session to be recorded");
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
});
