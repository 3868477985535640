// The wallet in a plain browser. Without the extension runtime the page knows at once that the Talvo Wallet
// extension is missing; with a stand-in for the extension (its side runs in this test, over the local
// chain's unlocked development accounts) the wallet connects, shows real balances and sends TALVO.
import fs from "node:fs";
import path from "node:path";
import type { BrowserContext, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, inject, it, onTestFailed } from "vitest";
import { createVerifiedAccount, uniqueEmail } from "./harness/accounts.ts";
import { launchBrowser, type BrowserSession } from "./harness/browser.ts";
import { outputDir } from "./harness/paths.ts";
import { dialog, signInWithToken, WAIT, waitForText } from "./harness/ui.ts";

const uiUrl = inject("uiUrl");
const siteUrl = inject("siteUrl");

// anvil's development accounts 3 and 4: the local chain's "demo-2" and "demo-3", each seeded with 100 000 TALVO.
const SENDER = "0x90F79bf6EB2c4f870365E785982E1f101E93b906";
const RECIPIENT = "0x15d34AAf54267DB7D7c367839AAf71A00a2C6A65";
const TALVO_TOKEN = "0x5FbDB2315678afecb367f032d93F642f64180aa3";

let session: BrowserSession;
beforeAll(async () => void (session = await launchBrowser()));
afterAll(async () => session?.close());

async function signedInContext(label: string): Promise<BrowserContext> {
  const token = await createVerifiedAccount(siteUrl, uiUrl, {
    email: uniqueEmail(label),
    password: "wallet tester 1",
    name: "Wanda Wallet",
  });
  const context = await session.newContext();
  await signInWithToken(context, uiUrl, token);
  return context;
}

interface ExtensionMessage {
  type: string;
  [field: string]: unknown;
}

async function rpc(rpcUrl: string, method: string, params: unknown[]) {
  const response = await fetch(rpcUrl, {
    method: "POST",
    headers: { "content-type": "application/json" },
    body: JSON.stringify({ jsonrpc: "2.0", id: 1, method, params }),
  });
  const body = (await response.json()) as { result?: unknown; error?: { message: string } };
  if (body.error) throw new Error(body.error.message);
  return body.result;
}

/**
 * Gives the page an extension runtime whose "Talvo Wallet" answers from this test: it approves
 * connecting SENDER and sends confirmed transactions from that (unlocked) account on the page's own chain.
 */
async function installExtensionStandIn(page: Page) {
  const received: ExtensionMessage[] = [];
  let rpcUrl: string | null = null;
  page.on("request", (request) => {
    if (request.method() === "POST" && request.postData()?.includes('"jsonrpc"')) rpcUrl ??= request.url();
  });
  await page.exposeFunction("__talvoWalletStandIn", async (message: ExtensionMessage) => {
    received.push(message);
    if (message.type === "PING") return { success: true };
    if (message.type === "WalletConnect") return { success: true, data: { txhash: SENDER } };
    if (message.type === "WalletConfirmation" && rpcUrl) {
      const { type: _type, chainId: _chainId, ...transaction } = message;
      const hash = await rpc(rpcUrl, "eth_sendTransaction", [transaction]);
      return { success: true, data: { txhash: hash } };
    }
    return { success: false, error: `unexpected ${message.type}` };
  });
  await page.addInitScript(() => {
    const standIn = (window as unknown as { __talvoWalletStandIn: (message: unknown) => Promise<unknown> }).__talvoWalletStandIn;
    Object.assign(window, {
      chrome: {
        runtime: {
          sendMessage: (_id: string, message: unknown, reply: (response: unknown) => void) =>
            void standIn(message).then(reply),
        },
      },
    });
  });
  return { received, rpcUrl: () => rpcUrl };
}

const balanceCell = (page: Page, symbol: string) => page.getByTestId(`balance-${symbol}`);

async function talvoBalanceOnChain(rpcUrl: string, holder: string): Promise<bigint> {
  const data = `0x70a08231${holder.slice(2).toLowerCase().padStart(64, "0")}`;
  return BigInt((await rpc(rpcUrl, "eth_call", [{ to: TALVO_TOKEN, data }, "latest"])) as string);
}

describe("the wallet in a browser", () => {
  it("without the extension runtime, Connect Wallet asks to install the extension", async () => {
    const page = await (await signedInContext("no-extension")).newPage();
    await page.goto(`${uiUrl}/connect-wallet`);
    expect(await page.evaluate(() => typeof (window as { chrome?: { runtime?: unknown } }).chrome?.runtime)).toBe("undefined");

    await page.getByRole("button", { name: "Connect Wallet", exact: true }).click(WAIT);
    await expect.poll(() => dialog(page).textContent()).toContain("Wallet Extension Required");
    expect(await dialog(page).textContent()).toContain("Add to Chrome — It's Free");
    await page.screenshot({ path: path.join(outputDir, "wallet-extension-required.png") });

    await page.goto(`${uiUrl}/account/wallet`);
    await waitForText(page, "Connect your wallet to view token balances.");
    await page.goto(`${uiUrl}/extension`);
    await waitForText(page, "Install Talvo Wallet Extension");
  });

  it("connects through the extension, shows the chain's balances and sends TALVO", async () => {
    const page = await (await signedInContext("extension")).newPage();
    const consoleLines: string[] = [];
    page.on("console", (message) => consoleLines.push(`[${message.type()}] ${message.text()}`));
    onTestFailed(() => fs.writeFileSync(path.join(outputDir, "wallet-browser-console.log"), consoleLines.join("\n")));
    const extension = await installExtensionStandIn(page);
    await page.goto(`${uiUrl}/connect-wallet`);
    await page.getByRole("button", { name: "Connect Wallet", exact: true }).click(WAIT);
    await dialog(page).getByRole("button", { name: /Connect with Talvo extension/ }).click(WAIT);
    await dialog(page).waitFor({ state: "detached", ...WAIT });
    await waitForText(page, "0x90F7…b906");

    await page.goto(`${uiUrl}/account/wallet`);
    await expect.poll(() => balanceCell(page, "TALVO").textContent(), { timeout: 20_000 }).toMatch(/^[\d,]+(\.\d+)?$/);
    const rpcUrl = extension.rpcUrl()!;
    const before = await talvoBalanceOnChain(rpcUrl, SENDER);
    const recipientBefore = await talvoBalanceOnChain(rpcUrl, RECIPIENT);
    expect(await balanceCell(page, "TALVO").textContent()).toBe(
      (Number(before) / 1e18).toLocaleString("en-US", { maximumFractionDigits: 4 }),
    );
    await page.screenshot({ path: path.join(outputDir, "wallet-balances-browser.png"), fullPage: true });

    await page.locator('tr[data-token="TALVO"]').getByRole("button", { name: "Send" }).click();
    await dialog(page).getByLabel("Recipient Address").fill(RECIPIENT);
    await dialog(page).getByLabel("Amount").fill("25");
    await expect.poll(() => dialog(page).getByTestId("fee-estimate").textContent(), { timeout: 20_000 }).toMatch(/^~\d+\.\d{6} POL$/);
    await dialog(page).getByRole("button", { name: "Send", exact: true }).click();
    await dialog(page).getByText("Sent!").waitFor(WAIT);

    const confirmation = extension.received.find((message) => message.type === "WalletConfirmation")!;
    expect(confirmation).toMatchObject({ from: SENDER, to: TALVO_TOKEN, chainId: "0x13882" });
    expect(BigInt(confirmation.maxPriorityFeePerGas as string)).toBeGreaterThanOrEqual(25_000_000_000n);
    await dialog(page).getByRole("button", { name: "Done" }).click();

    const sent = 25n * 10n ** 18n;
    await expect.poll(() => talvoBalanceOnChain(rpcUrl, SENDER), { timeout: 20_000 }).toBe(before - sent);
    expect(await talvoBalanceOnChain(rpcUrl, RECIPIENT)).toBe(recipientBefore + sent);
    // The page reads the balances again once the transaction is mined.
    await expect
      .poll(() => balanceCell(page, "TALVO").textContent(), { timeout: 20_000 })
      .toBe((Number(before - sent) / 1e18).toLocaleString("en-US", { maximumFractionDigits: 4 }));
  });
});
