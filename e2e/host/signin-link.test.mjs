// The sign-in link "talvo://oauth-callback?sessionToken=…" in the real window: a link that any web page
// can open must not sign the program in; the link that ends a social sign-in started in the program
// does, also when it starts the program afresh (the program under test runs without the single-instance
// hand-over, so every link here reaches it as the link it was started with).
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { platformEndpoints, signedInClient } from "./launcher-backend.mjs";
import { accountState, clickText, hasText, settledAccount } from "./launcher-page.mjs";
import { startPlatform } from "./platform.mjs";
import { privateHome, programPath } from "./program.mjs";
import { installUrlRecorder } from "./urlRecorder.mjs";
import { startProgram } from "./webdriver.mjs";

const APP = "talvo-app://localhost";

let platform;
let endpoints;
let home;
let browser;
let session;

const signInLink = (sessionToken) => `talvo://oauth-callback?sessionToken=${encodeURIComponent(sessionToken)}`;
const storedSessionToken = () => session.evaluate(`return localStorage.getItem("oru_session_token");`);

async function startWindow(args = []) {
  await session?.close();
  session = await startProgram({ program: programPath, env: home.env, args });
  await session.waitUntil("return document.readyState === 'complete' && !!window.__TALVO_HOST__", 30000, "the page");
}

/** Waits until the page has handled the links it was started with: the host answers them in order. */
async function startLinksHandled(links) {
  const current = await session.evaluate(`return await window.__TALVO_HOST__.invoke("plugin:deep-link|get_current", {});`);
  assert.deepEqual(current, links, "the program was started with the link");
}

before(async () => {
  // With credentials the local platform offers Google sign-in; the provider itself is never reached.
  platform = await startPlatform({ env: { GOOGLE_CLIENT_ID: "e2e-client", GOOGLE_CLIENT_SECRET: "e2e-secret" } });
  endpoints = platformEndpoints(platform.dataDir);
  home = privateHome();
  browser = installUrlRecorder(home);
});

after(async () => {
  await session?.close();
  await platform?.stop();
  home?.remove();
});

test("a sign-in link nobody asked for leaves the program signed out", async () => {
  const stranger = await signedInClient(endpoints, platform.demoAccounts().developer);
  const link = signInLink(stranger.sessionToken);
  await startWindow([link]);
  await startLinksHandled([link]);
  assert.equal(await settledAccount(session), "signed-out");
  assert.equal(await storedSessionToken(), null);

  // A reload is told the same starting link again; it stays refused.
  await session.navigate(`${APP}/account/profile`);
  await startLinksHandled([link]);
  assert.equal(await settledAccount(session), "signed-out");
  assert.equal(await storedSessionToken(), null);
});

test("the link that ends a social sign-in started in the program signs it in", async () => {
  await startWindow();
  assert.equal(await settledAccount(session), "signed-out");
  await session.waitUntil(clickText("Sign In", { within: '[data-testid="account-area"]' }), 10000, "Sign In");
  await session.waitUntil(clickText("Google", { within: '[role="dialog"]' }), 10000, "the Google button");
  const [opened] = await waitForOpenedUrl();
  const authorize = new URL(opened);
  assert.equal(authorize.origin, "https://accounts.google.com");
  assert.equal(authorize.searchParams.get("redirect_uri"), `${endpoints.siteUrl}/api/auth/callback/google`);

  // The person finishes in the browser, which hands the session back through the link; meanwhile the
  // program was closed, so the link starts it.
  const { email, password } = platform.demoAccounts().user;
  const own = await signedInClient(endpoints, { email, password });
  const link = signInLink(own.sessionToken);
  await startWindow([link]);
  await startLinksHandled([link]);
  assert.equal(await session.waitUntil(accountState, 30000, "the session to settle"), "signed-in");
  assert.equal(await storedSessionToken(), own.sessionToken);
  await session.evaluate(`document.querySelector('[aria-label="Open user menu"]').click();`);
  await session.waitUntil(hasText(email), 10000, "the account's address in the user menu");

  // The started sign-in took its one link: a stranger's link after it changes nothing.
  const stranger = await signedInClient(endpoints, platform.demoAccounts().developer);
  const strangerLink = signInLink(stranger.sessionToken);
  await startWindow([strangerLink]);
  await startLinksHandled([strangerLink]);
  assert.equal(await settledAccount(session), "signed-in");
  assert.equal(await storedSessionToken(), own.sessionToken);
});

async function waitForOpenedUrl() {
  const deadline = Date.now() + 15000;
  while (browser.opened().length === 0) {
    if (Date.now() > deadline) throw new Error("timed out waiting for the provider's page to open in the browser");
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return browser.opened();
}
