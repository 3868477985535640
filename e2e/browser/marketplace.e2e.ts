// The marketplace in a plain browser against the real marketplace service of the local platform: the
// seeded auctions are listed, an auction's page shows its bid history and asks for the wallet
// extension, and the drops show their projects.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, inject, it, onTestFailed } from "vitest";
import path from "node:path";
import { launchBrowser, type BrowserSession } from "./harness/browser.ts";
import { outputDir } from "./harness/paths.ts";
import { WAIT, waitForText } from "./harness/ui.ts";

const uiUrl = inject("uiUrl");

let session: BrowserSession;
let page: Page;
beforeAll(async () => {
  session = await launchBrowser();
  page = await (await session.newContext()).newPage();
});
afterAll(async () => session?.close());

const screenshotOnFailure = (name: string) =>
  onTestFailed(async () => void (await page.screenshot({ path: path.join(outputDir, `${name}.png`) })));

describe("marketplace", () => {
  it("lists the running auctions and opens one with its bids", async () => {
    screenshotOnFailure("marketplace-market");
    await page.goto(`${uiUrl}/marketplace/market`);
    await page.getByTestId("auction-card").first().waitFor(WAIT);
    await waitForText(page, "Weekly Top NFTs");
    const cards = page.getByTestId("auction-card");
    // The fresh chain's auctions: #3 ended waiting for its claim, #1 from 100 TALVO with bids of 150 and
    // 210, #2 from 250 TALVO without bids.
    expect(await cards.count()).toBe(3);
    const first = cards.filter({ hasText: "#1" });
    await expect(first.innerText()).resolves.toMatch(/Starting 100 TALVO/);
    await expect(first.innerText()).resolves.toMatch(/Highest bid 210 TALVO/);
    await expect(first.innerText()).resolves.toMatch(/2 bidders · Ends in/);
    await expect(cards.filter({ hasText: "#2" }).innerText()).resolves.toMatch(/Highest bid N\/A/);
    await expect(cards.filter({ hasText: "#3" }).innerText()).resolves.toMatch(/Ended .* ago/);

    await first.click();
    await page.getByTestId("bid-history").waitFor(WAIT);
    const rows = await page.getByTestId("bid-history").locator("tbody tr").allInnerTexts();
    expect(rows).toHaveLength(2);
    expect(rows[0]).toMatch(/^210 TALVO\s*Highest\s*210\.00%/);
    expect(rows[1]).toMatch(/^150 TALVO\s*150\.00%/);
    await waitForText(page, "Sale closes on:");
    await waitForText(page, "ERC-721");
    // No extension in this browser: the page offers to install it instead of bidding.
    await waitForText(page, "Install Talvo Wallet Extension");
    expect(await page.getByRole("button", { name: "Place Bid" }).count()).toBe(0);
  });

  it("answers an unknown auction with its own message", async () => {
    screenshotOnFailure("marketplace-unknown");
    await page.goto(`${uiUrl}/marketplace/market/9999`);
    await waitForText(page, "Token ID not found");
  });

  it("shows the drops with the land drop's live figures", async () => {
    screenshotOnFailure("marketplace-drops");
    await page.goto(`${uiUrl}/marketplace/drops`);
    await page.getByTestId("drop-card").first().waitFor(WAIT);
    expect(await page.getByTestId("drop-card").count()).toBe(3);
    await page.getByTestId("drop-card").first().click();
    await page.getByTestId("land-collection").first().waitFor(WAIT);
    await page.getByTestId("land-collection").first().click();
    await waitForText(page, "Total NFTs");
    await page.goto(`${uiUrl}/marketplace/drops/projects/7`);
    await waitForText(page, "Invalid project ID");
  });
});
