// A game's club in the real window against the local platform: the demo player, a member of the
// flagship game's club, writes a post with a picture (compressed by the page's worker in the web view)
// and sees it head the club's newest posts with the stored picture.
import assert from "node:assert/strict";
import { test } from "node:test";

import { clickText, script, signInThroughDialog } from "./launcher-page.mjs";
import { screenshot } from "./screenshots.mjs";
import { windowWithPlatform } from "./windowWithPlatform.mjs";

// The address the window shows the UI at; a development run may point the window at its own server.
const APP = process.env.TALVO_E2E_APP_URL ?? "talvo-app://localhost";
const SLUG = "starfall-drift";

const fixture = windowWithPlatform();

/** Types into the composer's text area the way the browser would. */
const typeContent = (text) =>
  script(`
    const field = document.querySelector('[role="dialog"] textarea[aria-label="Content"]');
    if (!field) return false;
    window.__t.type(field, ${JSON.stringify(text)});
    return true;
  `);

/** Picks a 1600 × 900 picture drawn in the page, as the file chooser would hand it over. */
const pickPicture = script(`
  const input = document.querySelector('[role="dialog"] input[aria-label="Add media"]');
  if (!input) return false;
  const canvas = document.createElement("canvas");
  canvas.width = 1600;
  canvas.height = 900;
  const context = canvas.getContext("2d");
  const gradient = context.createLinearGradient(0, 0, 1600, 900);
  gradient.addColorStop(0, "#16a34a");
  gradient.addColorStop(1, "#1d4ed8");
  context.fillStyle = gradient;
  context.fillRect(0, 0, 1600, 900);
  const blob = await new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
  const files = new DataTransfer();
  files.items.add(new File([blob], "drift.png", { type: "image/png" }));
  input.files = files.files;
  input.dispatchEvent(new Event("change", { bubbles: true }));
  return true;
`);

test("a member posts a picture in a game's club from the window", async () => {
  const { platform, session } = fixture;
  const marker = `Drift line of the week ${Date.now().toString(36)}`;
  await session.navigate(`${APP}/games/${SLUG}/community`);
  await signInThroughDialog(session, platform.demoAccounts().user);

  await session.waitUntil(clickText("Create Post"), 30000, "the Create Post button");
  await session.waitUntil(clickText("General", { within: '[role="dialog"]' }), 20000, "the club's threads");
  assert.ok(await session.evaluate(typeContent(marker)));
  assert.ok(await session.evaluate(pickPicture));
  await session.waitUntil(script(`return document.querySelectorAll('[data-testid="composer-media"]').length === 1;`), 10000, "the picked picture");
  await screenshot("community-composer.png");
  await session.waitUntil(clickText("Create Post", { within: '[role="dialog"]' }), 10000, "an enabled Create Post");

  // The post heads the newest posts once uploaded, with the stored thumbnail shown.
  const width = await session.waitUntil(
    script(`
      if (document.querySelector('[role="dialog"]')) return false;
      const card = [...document.querySelectorAll('[data-testid="post-card"]')].find((element) => element.innerText.includes(${JSON.stringify(marker)}));
      const picture = card?.querySelector("img[src*='/storage/']");
      return picture && picture.complete && picture.naturalWidth;
    `),
    60000,
    "the new post with its picture",
  );
  assert.ok(width > 0 && width <= 480, `the card shows the thumbnail, ${width} px wide`);
  // Software rendering paints the closed dialog a while after the page has changed.
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await screenshot("community-post.png");
});
