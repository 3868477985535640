// The embedded wallet in the real window against the local platform and chain: a newcomer sets up a
// wallet, sees its balances, sends TALVO through the confirmation dialog; after a restart the wallet
// unlocks from the keychain, and a lock by the user holds until the password is given again.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { clickText, hasText, script, settledAccount, signInThroughDialog } from "./launcher-page.mjs";
import { startPlatform } from "./platform.mjs";
import { programPath, repositoryRoot } from "./program.mjs";
import { chainOf, fund, polBalance, rpc, talvoBalance, units } from "./walletChain.mjs";
import { startKeyringWindow, stopWindowAndPlatform } from "./walletWindow.mjs";
import { startProgram } from "./webdriver.mjs";

const APP = "talvo-app://localhost";
const PASSWORD = "wallet pass 2026";
const shots = path.join(repositoryRoot, "e2e/out");

let platform;
let chain;
let home;
let keyring;
let session;
let walletAddress;

async function screenshot(name) {
  mkdirSync(shots, { recursive: true });
  writeFileSync(path.join(shots, name), await session.screenshot());
}

const invoke = (command, args = {}) =>
  session.evaluate(`return await window.__TALVO_HOST__.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)});`);

/** Types into the input with this placeholder, as the user would. */
const typeInto = (placeholder, value) =>
  session.evaluate(
    script(`
      const field = document.querySelector(${JSON.stringify(`[placeholder="${placeholder}"]`)});
      if (!field) throw new Error("no field ${placeholder}");
      window.__t.type(field, ${JSON.stringify(value)});
    `),
  );

const inDialog = (text, options = {}) => clickText(text, { ...options, within: '[role="dialog"]' });
const dialogOpen = script(`return !!document.querySelector('[role="dialog"]');`);
const cellText = (testId) => script(`return document.querySelector('[data-testid="${testId}"]')?.innerText.trim() ?? null;`);

async function restartProgram() {
  await session.close();
  session = await startProgram({ program: programPath, env: keyring.env });
}

/** Opens the wallet page in a restarted window, which keeps the session it was signed in with. */
async function openWalletPage() {
  await session.navigate(`${APP}/account/wallet`);
  assert.equal(await settledAccount(session, "the kept session to settle"), "signed-in", "the restarted window keeps the session");
  await session.waitUntil(script(`return !!document.querySelector('[data-testid="wallet-address"]');`), 20000, "the connected wallet");
}

before(async () => {
  platform = await startPlatform();
  chain = chainOf(platform);
  ({ home, keyring, session } = await startKeyringWindow());
});

after(() => stopWindowAndPlatform({ session, keyring, platform, home }));

test("a newcomer sets up a wallet, sees its balances and sends TALVO with confirmation", async () => {
  await session.navigate(`${APP}/connect-wallet`);
  await signInThroughDialog(session, platform.demoAccounts().user);
  await session.waitUntil(hasText("Connect Your Wallet"), 20000, "the wallet card");
  assert.equal(await invoke("wallet_has_wallet"), false);

  // Connect → no wallet yet → setup.
  assert.ok(await session.evaluate(clickText("Connect Wallet", { within: "main" })));
  await session.waitUntil(inDialog("Set Up Wallet", { prefix: true }), 15000, "Set Up Wallet");
  await session.waitUntil(hasText("Set Wallet Password"), 10000, "the password step");

  await typeInto("At least 8 characters…", "seven77");
  await typeInto("Re-enter password…", "seven77");
  await session.waitUntil(inDialog("Continue"), 5000, "Continue");
  await session.waitUntil(hasText("Password must be at least 8 characters."), 5000, "the minimum-length message");

  await typeInto("At least 8 characters…", PASSWORD);
  await typeInto("Re-enter password…", PASSWORD);
  await session.waitUntil(inDialog("Continue"), 5000, "Continue");
  await session.waitUntil(inDialog("Generate Wallet"), 10000, "Generate Wallet");
  await session.waitUntil(hasText("Save Your Seed Phrase"), 30000, "the seed phrase");
  const words = await session.evaluate(
    `return [...document.querySelectorAll('[aria-label="Seed phrase"] li')].map((item) => item.innerText.replace(/\\s+/g, " ").trim());`,
  );
  assert.equal(words.length, 12);
  words.forEach((word, index) => assert.match(word, new RegExp(`^${index + 1} [a-z]+$`)));
  assert.equal(await session.evaluate(script(`return window.__t.byText("Wallet Ready").disabled;`)), true);
  await screenshot("wallet-seed-phrase.png");

  await session.evaluate(`document.querySelector('[role="switch"]').click();`);
  await session.waitUntil(script(`return !document.querySelector('[role="dialog"]');`), 10000, "the setup to close");
  walletAddress = await invoke("wallet_get_address");
  assert.match(walletAddress, /^0x[0-9a-fA-F]{40}$/);
  await session.waitUntil(hasText(`${walletAddress.slice(0, 6)}…${walletAddress.slice(-4)}`), 10000, "the new address on the card");

  // Real balances from the chain, after the faucet.
  await fund(platform, walletAddress, { pol: "2", talvo: "500" });
  await session.navigate(`${APP}/account/wallet`);
  await session.waitUntil(script(`return document.querySelector('[data-testid="balance-TALVO"]')?.innerText.trim() === "500";`), 20000, "the TALVO balance");
  assert.equal(await session.evaluate(cellText("balance-POL")), "2");
  // Prices arrive on their own, after the balances.
  await session.waitUntil(hasText("$0.04250"), 15000, "the TALVO price");
  await session.waitUntil(hasText("$21.25"), 15000, "the TALVO value");
  await screenshot("wallet-page.png");

  // Send TALVO to a demo trader, confirmed in TxConfirm.
  const recipient = chain.account("demo-1");
  const recipientBefore = await talvoBalance(chain, recipient);
  assert.ok(await session.evaluate(clickText("Send", { within: 'tr[data-token="TALVO"]' })));
  await session.waitUntil(hasText("Transfer TALVO"), 10000, "the send dialog");
  await typeInto("0x…", recipient);
  await typeInto("0.0", "12.5");
  await session.waitUntil(script(`return /^~\\d+\\.\\d{6} POL$/.test(document.querySelector('[data-testid="fee-estimate"]')?.innerText.trim());`), 15000, "the fee estimate");
  await session.waitUntil(inDialog("Send"), 10000, "Send");
  await session.waitUntil(hasText("Confirm Transaction"), 15000, "the confirmation");
  assert.ok(await session.evaluate(hasText("Send TALVO")));
  await screenshot("wallet-confirm.png");
  await session.waitUntil(inDialog("Confirm"), 10000, "Confirm");
  await session.waitUntil(hasText("Sent!"), 30000, "the sent transaction");
  const hash = await session.evaluate(`return document.querySelector('[data-testid="tx-hash"]').title;`);

  const receipt = await rpc(chain, "eth_getTransactionReceipt", [hash]);
  assert.equal(receipt.status, "0x1");
  assert.equal(receipt.from.toLowerCase(), walletAddress.toLowerCase());
  assert.equal(receipt.type, "0x2");
  assert.equal(await talvoBalance(chain, walletAddress), units(487.5));
  assert.equal(await talvoBalance(chain, recipient), recipientBefore + units(12.5));
  assert.ok((await polBalance(chain, walletAddress)) < units(2), "the fee is paid in POL");

  await session.waitUntil(inDialog("Done"), 10000, "Done");
  await session.waitUntil(script(`return document.querySelector('[data-testid="balance-TALVO"]')?.innerText.trim() === "487.5";`), 20000, "the balance after sending");
});

test("after a restart the wallet unlocks from the keychain; a lock by the user holds", async () => {
  assert.ok(walletAddress, "needs the wallet of the first test");
  await restartProgram();
  assert.equal(await invoke("wallet_is_unlocked"), false, "a new process starts locked");
  await openWalletPage();
  // The card asks the keychain and the wallet unlocks without its password.
  await session.waitUntil(`return await window.__TALVO_HOST__.invoke("wallet_is_unlocked", {});`, 15000, "the automatic unlock");
  assert.equal(await session.evaluate(hasText("Wallet locked")), false);
  assert.equal(await invoke("wallet_get_address"), walletAddress);

  // Locked by the user: neither a reload nor a restart unlocks it by itself.
  await invoke("wallet_lock");
  await session.navigate(`${APP}/account/wallet`);
  await session.waitUntil(hasText("Wallet locked"), 15000, "the lock line");
  await restartProgram();
  await openWalletPage();
  await session.waitUntil(hasText("Wallet locked"), 15000, "the lock line after a restart");
  assert.equal(await invoke("wallet_is_unlocked"), false);
  await screenshot("wallet-locked.png");

  // The password unlocks it again, after a wrong one was refused.
  assert.ok(await session.evaluate(clickText("Unlock")));
  await session.waitUntil(hasText("Enter your wallet password to connect."), 15000, "the password prompt");
  await typeInto("Wallet password…", "not the password");
  await session.waitUntil(inDialog("Connect Wallet"), 5000, "Connect Wallet");
  await session.waitUntil(hasText("Incorrect password."), 30000, "the host's refusal");
  assert.ok(await session.evaluate(dialogOpen));
  await typeInto("Wallet password…", PASSWORD);
  await session.waitUntil(inDialog("Connect Wallet"), 5000, "Connect Wallet");
  await session.waitUntil(script(`return !document.querySelector('[role="dialog"]');`), 30000, "the unlock to finish");
  await session.waitUntil(script(`return !document.body.innerText.includes("Wallet locked");`), 10000, "the lock line to go");
  assert.equal(await invoke("wallet_is_unlocked"), true);

  // Unlocking stored the password again: the next start unlocks by itself.
  await restartProgram();
  await openWalletPage();
  await session.waitUntil(`return await window.__TALVO_HOST__.invoke("wallet_is_unlocked", {});`, 15000, "the automatic unlock after a password unlock");
});
