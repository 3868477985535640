// Buying a game with TALVO in the real window, against the local platform and chain: the demo player's
// embedded wallet pays the price, the game becomes owned without a reload and the wallet's TALVO
// drops by the price; a locked wallet asks for its password and goes on. The points page shows the
// player's seeded history as the points service keeps it.
import assert from "node:assert/strict";
import { randomBytes } from "node:crypto";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { platformEndpoints, signedInClient } from "./launcher-backend.mjs";
import { actionText, clickText, hasText, script, signInThroughDialog } from "./launcher-page.mjs";
import { startPlatform } from "./platform.mjs";
import { repositoryRoot } from "./program.mjs";
import { chainOf, fund, rpc, talvoBalance, units } from "./walletChain.mjs";
import { startKeyringWindow, stopWindowAndPlatform } from "./walletWindow.mjs";

const APP = "talvo-app://localhost";
const PASSWORD = "purchase pass 2026";
const FIRST = { slug: "emberfall-chronicles", title: "Emberfall Chronicles", talvoPrice: 1200 };
const SECOND = { slug: "citadel-of-gears", title: "Citadel of Gears", talvoPrice: 700 };
const shots = path.join(repositoryRoot, "e2e/out");

let platform;
let chain;
let home;
let keyring;
let session;
let player;
let walletAddress;

/** What the window shows, once the dialog's opening animation has settled. */
async function screenshot(name) {
  mkdirSync(shots, { recursive: true });
  await new Promise((resolve) => setTimeout(resolve, 600));
  writeFileSync(path.join(shots, name), await session.screenshot());
}

const invoke = (command, args = {}) =>
  session.evaluate(`return await window.__TALVO_HOST__.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)});`);

const inDialog = (text, options = {}) => clickText(text, { ...options, within: '[role="dialog"]' });
const testIdText = (testId) => script(`return document.querySelector('[data-testid="${testId}"]')?.innerText.trim() ?? null;`);
const payButtonIs = (text) =>
  script(`const button = document.querySelector('[data-testid="talvo-pay"]'); return !!button && !button.disabled && button.innerText.trim() === ${JSON.stringify(text)};`);

const gameIdOf = async (slug) => (await player.client.query("games:getGameDetail", { slug }))._id;

before(async () => {
  platform = await startPlatform();
  chain = chainOf(platform);
  player = { account: platform.demoAccounts().user };
  player.client = await signedInClient(platformEndpoints(platform.dataDir), player.account);
  ({ home, keyring, session } = await startKeyringWindow());
});

after(() => stopWindowAndPlatform({ session, keyring, platform, home }));

test("the demo player buys a game with TALVO from the embedded wallet", async () => {
  // A wallet of the player's own, with TALVO from the faucet, connected in the window.
  await session.navigate(`${APP}/connect-wallet`);
  await signInThroughDialog(session, player.account);
  walletAddress = await invoke("wallet_import_private_key", { keyHex: `0x${randomBytes(32).toString("hex")}`, password: PASSWORD });
  await fund(platform, walletAddress, { pol: "2", talvo: "2000" });
  await session.waitUntil(clickText("Connect Wallet", { within: "main" }), 20000, "Connect Wallet");
  await session.waitUntil(script(`return !document.querySelector('[role="dialog"]');`), 20000, "the wallet to connect from the keychain");
  await session.waitUntil(hasText(`${walletAddress.slice(0, 6)}…${walletAddress.slice(-4)}`), 15000, "the connected address");

  // The game page offers both purchases; "Buy with TALVO" opens its dialog with the chain balance.
  await session.navigate(`${APP}/games/${FIRST.slug}`);
  await session.waitUntil(script(`return /^Buy \\$59\\.99/.test(document.querySelector('[data-testid="game-action"]')?.innerText.trim() ?? "");`), 20000, "Buy $59.99");

  // The card front names the method and pays nothing.
  assert.ok(await session.evaluate(clickText("Buy $59.99")));
  await session.waitUntil(inDialog("PAYCO"), 15000, "the card payment dialog");
  assert.ok(await session.evaluate(inDialog("Pay Now")));
  await session.waitUntil(hasText(`Payment flow for ${FIRST.title} using payco is not implemented yet.`), 5000, "the card message");
  await screenshot("purchase-card-dialog.png");
  // The dialog's own Close: the new-message toast has one too.
  await session.evaluate(script(`window.__t.byLabel("Close", document.querySelector('[role="dialog"]')).click();`));
  await session.waitUntil(script(`return !document.querySelector('[role="dialog"]');`), 10000, "the card dialog to close");

  await session.waitUntil(clickText(`Buy with TALVO · ${FIRST.talvoPrice}`), 10000, "Buy with TALVO");
  await session.waitUntil(script(`return document.querySelector('[data-testid="talvo-balance"]')?.innerText.trim() === "2,000 TALVO";`), 20000, "the TALVO balance");
  assert.equal(await session.evaluate(testIdText("talvo-total")), `${FIRST.talvoPrice} TALVO`);
  assert.ok(await session.evaluate(hasText(`≈ $${(FIRST.talvoPrice * 0.0425).toFixed(2)} USD`)), "the estimated value");
  await session.waitUntil(payButtonIs("Pay Now"), 10000, "Pay Now");
  await screenshot("purchase-talvo-dialog.png");

  const before = await talvoBalance(chain, walletAddress);
  assert.ok(await session.evaluate(script(`document.querySelector('[data-testid="talvo-pay"]').click(); return true;`)));
  await session.waitUntil(hasText("Purchase complete!"), 60000, "the verified purchase");
  assert.ok(await session.evaluate(hasText(`${FIRST.title} has been added to your library.`)));
  await screenshot("purchase-talvo-complete.png");

  // The receipt names the mined transfer; the wallet paid exactly the price.
  const hash = await session.evaluate(`return document.querySelector('[data-testid="receipt-link"]').title;`);
  assert.equal(await session.evaluate(testIdText("receipt-link")), `Receipt: ${hash.slice(0, 6)}…${hash.slice(-4)}`);
  const receipt = await rpc(chain, "eth_getTransactionReceipt", [hash]);
  assert.equal(receipt.status, "0x1");
  assert.equal(receipt.from.toLowerCase(), walletAddress.toLowerCase());
  assert.equal(receipt.to.toLowerCase(), chain.addresses.talvoTokenAddress.toLowerCase());
  assert.equal(before - (await talvoBalance(chain, walletAddress)), units(FIRST.talvoPrice));

  // Owned without a reload: the page's action leaves "Buy", and the backend lists the game.
  assert.ok(await session.evaluate(inDialog("Done")));
  await session.waitUntil(script(`return !document.querySelector('[role="dialog"]');`), 10000, "the dialog to close");
  await session.waitUntil(script(`const text = document.querySelector('[data-testid="game-action"]')?.innerText ?? ""; return text && !text.includes("Buy");`), 20000, "the owned game");
  assert.ok(!(await session.evaluate(actionText)).includes("TALVO"));
  assert.ok((await player.client.query("purchases:listMyOwnedIds", {})).includes(await gameIdOf(FIRST.slug)));
  await screenshot("purchase-owned.png");
});

test("a locked wallet asks for its password in the dialog and the payment goes on", async () => {
  assert.ok(walletAddress, "needs the wallet of the first test");
  await invoke("wallet_lock");
  await session.navigate(`${APP}/games/${SECOND.slug}`);
  await session.waitUntil(clickText(`Buy with TALVO · ${SECOND.talvoPrice}`), 20000, "Buy with TALVO");
  await session.waitUntil(payButtonIs("Pay Now"), 20000, "Pay Now");
  assert.ok(await session.evaluate(script(`document.querySelector('[data-testid="talvo-pay"]').click(); return true;`)));
  await session.waitUntil(hasText("Your wallet is locked. Enter your password to unlock and continue the payment."), 15000, "the locked state");

  await session.evaluate(
    script(`window.__t.type(document.querySelector('[placeholder="Wallet password…"]'), "not the password");`),
  );
  assert.ok(await session.evaluate(inDialog("Unlock & Pay")));
  await session.waitUntil(hasText("Incorrect password."), 30000, "the host's refusal");
  await screenshot("purchase-talvo-locked.png");

  await session.evaluate(script(`window.__t.type(document.querySelector('[placeholder="Wallet password…"]'), ${JSON.stringify(PASSWORD)});`));
  assert.ok(await session.evaluate(inDialog("Unlock & Pay")));
  await session.waitUntil(hasText("Purchase complete!"), 60000, "the purchase after the unlock");
  assert.ok((await player.client.query("purchases:listMyOwnedIds", {})).includes(await gameIdOf(SECOND.slug)));
  assert.equal(await invoke("wallet_is_unlocked"), true);
});

test("the points page shows the player's seeded history", async () => {
  const config = JSON.parse(readFileSync(path.join(platform.dataDir, "public-config.json"), "utf8"));
  const ask = async (query) => {
    const response = await fetch(`${config.pointsApiUrl}${query}`, {
      headers: { authorization: `Bearer ${config.pointsApiKey}`, "x-auth-token": player.client.sessionToken },
    });
    return response.json();
  };
  const { data: summary } = await ask("/user/get-cp");
  const history = await ask("/user/list-cp-transaction?page=1&limit=20");
  assert.ok(history.total > 0, "the platform seeds a history for the demo player");

  await session.navigate(`${APP}/account/points`);
  await session.waitUntil(hasText(`Total ${history.total} transactions found.`), 20000, "the history");
  // Grouped as the window's language (English here) groups digits.
  const available = Number(summary.totalCpEarned) - Number(summary.totalCpRedeemed);
  const shown = await session.waitUntil(testIdText("points-available"), 10000, "the available points");
  assert.equal(shown, `${available.toLocaleString("en-US")}P`);
  const rows = await session.evaluate(
    `return [...document.querySelectorAll('[data-testid="points-table"] tbody tr')].map((row) => [...row.cells].map((cell) => cell.innerText.trim()));`,
  );
  const sign = (type) => (["earned", "rewarded", "charged"].includes(type) ? "+ " : ["used", "deducted"].includes(type) ? "- " : "");
  assert.deepEqual(
    rows.map((cells) => cells.slice(1)),
    history.data.map((entry) => [entry.serviceName, entry.description, `${sign(entry.type)}${entry.amount}${sign(entry.type) ? "P" : ""}`, entry.type]),
  );
  await screenshot("points-page.png");

  // Page and size come from the address.
  await session.navigate(`${APP}/account/points?page=2&limit=2`);
  await session.waitUntil(
    script(`return document.querySelectorAll('[data-testid="points-table"] tbody tr').length === 2 && !document.body.innerText.includes("Loading ...");`),
    20000,
    "the second page",
  );
  const second = await session.evaluate(`return [...document.querySelectorAll('[data-testid="points-table"] tbody tr')].map((row) => row.cells[2].innerText.trim());`);
  assert.deepEqual(second, history.data.slice(2, 4).map((entry) => entry.description));
});
