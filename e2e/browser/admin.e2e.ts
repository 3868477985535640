// The administration dashboard in a browser: a new account asks for developer access and the demo
// administrator approves it; the new developer submits a game, the administrator reviews and approves it
// from the queue, finds it in the catalogue, features it and takes it off again, and the game is on the
// store.
import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import path from "node:path";
import type { Page } from "playwright-core";
import { createVerifiedAccount, ONE_PIXEL_PNG as PNG, passwordSessionToken, uniqueEmail } from "./harness/accounts.ts";
import { backendCaller, backendUrlIn, demoPassword } from "./harness/backendCalls.ts";
import { launchBrowser, type BrowserSession } from "./harness/browser.ts";
import { outputDir } from "./harness/paths.ts";
import { signInWithToken, WAIT, waitUntilSignedIn } from "./harness/ui.ts";

const uiUrl = inject("uiUrl");
const siteUrl = inject("siteUrl");
const dataDir = inject("platformDataDir");
const ADMIN_EMAIL = "admin@talvo.test";

let session: BrowserSession;
beforeAll(async () => void (session = await launchBrowser()));
afterAll(async () => session?.close());

async function adminPage(): Promise<Page> {
  const context = await session.newContext();
  context.setDefaultTimeout(WAIT.timeout);
  await signInWithToken(context, uiUrl, await passwordSessionToken(siteUrl, uiUrl, ADMIN_EMAIL, demoPassword(dataDir, ADMIN_EMAIL)));
  const page = await context.newPage();
  await page.setViewportSize({ width: 1280, height: 900 });
  return page;
}

const shot = (page: Page, name: string) => page.screenshot({ path: path.join(outputDir, `admin-${name}.png`) });

describe("the administration dashboard", () => {
  it("approves a developer request, then reviews and approves the new developer's game", async () => {
    const stamp = Date.now().toString(36);
    const organization = `Ash Works ${stamp}`;
    const title = `Review Trial ${stamp}`;
    const slug = `review-trial-${stamp}`;
    const developerToken = await createVerifiedAccount(siteUrl, uiUrl, {
      email: uniqueEmail("admin-dev"),
      password: "correct horse battery",
      name: "Dana Developer",
    });
    const developer = await backendCaller(backendUrlIn(dataDir), siteUrl, developerToken);
    await developer.mutation("developers:requestDeveloper", { organizationName: organization, country: "FI" });

    const page = await adminPage();
    await page.goto(`${uiUrl}/dashboard/developers`);
    await waitUntilSignedIn(page);
    const requestRow = page.getByRole("row").filter({ hasText: organization });
    await requestRow.getByText("Pending").waitFor();
    await requestRow.getByRole("button", { name: /^Actions for/ }).click();
    await page.getByRole("menuitem", { name: "Approve" }).click();
    await requestRow.getByText("Approved").waitFor();
    await shot(page, "developer-approved");

    // Now a developer, the account submits an upcoming game (no build needed) with its thumbnail.
    const gameId = (await developer.mutation("games:createGame", {
      title,
      slug,
      shortDescription: "A game waiting for review",
      description: "Made to be reviewed in a browser test.",
      developer: "Ash Works",
      publisher: "Ash Publishing",
      genres: ["Action"],
      tags: ["trial"],
      releaseStatus: "upcoming",
      earlyAccess: false,
      price: 499,
      platforms: { windows: true, macos: false, android: false, ios: false },
    })) as string;
    const slot = (await developer.action("storage:getThumbnailUploadUrl", {
      gameId,
      fileName: "card.png",
      contentType: "image/png",
    })) as { uploadUrl: string; storageKey: string };
    const upload = await fetch(slot.uploadUrl, { method: "PUT", headers: { "content-type": "image/png" }, body: PNG });
    expect(upload.ok).toBe(true);
    await developer.mutation("games:setGameThumbnail", { gameId, storageKey: slot.storageKey });
    await developer.mutation("games:submitForReview", { gameId });

    await page.goto(`${uiUrl}/dashboard`);
    const queued = page.getByRole("listitem").filter({ hasText: title });
    await queued.waitFor();
    await expect.poll(() => queued.textContent(), WAIT).toContain("Ash Works · $4.99 · submitted");
    await shot(page, "review-queue");
    await queued.getByRole("link", { name: "Review →" }).click();
    await page.getByRole("heading", { name: title }).waitFor();
    await page.getByText("Ash Works · Ash Publishing · $4.99").waitFor();
    await page.getByText("No builds.").waitFor();
    await shot(page, "review-page");
    await page.getByRole("button", { name: "Approve" }).click();
    await page.waitForURL(`${uiUrl}/dashboard`);
    await expect.poll(() => queued.count(), WAIT).toBe(0);

    await page.goto(`${uiUrl}/dashboard/games`);
    await page.getByRole("tab", { name: "Approved" }).click();
    await page.getByPlaceholder("Search games, developers…").fill(title);
    const catalogueRows = page.getByRole("table", { name: "Games" }).getByRole("row");
    await expect.poll(() => catalogueRows.count(), WAIT).toBe(2);
    const catalogueRow = catalogueRows.filter({ hasText: title });
    await catalogueRow.getByText("Approved").waitFor();
    await shot(page, "catalogue");

    // Featured from its row menu, it shows on the featured list at once and leaves it again.
    await catalogueRow.getByRole("button", { name: `Actions for ${title}` }).click();
    await page.getByRole("menuitem", { name: "Feature" }).click();
    await page.getByRole("navigation", { name: "Admin dashboard navigation" }).getByRole("link", { name: "Featured" }).click();
    const featuredRow = page.getByRole("table", { name: "Featured games" }).getByRole("row").filter({ hasText: title });
    await featuredRow.waitFor();
    await shot(page, "featured");
    await featuredRow.getByRole("button", { name: "Remove" }).click();
    await expect.poll(() => featuredRow.count(), WAIT).toBe(0);

    await page.goto(`${uiUrl}/games/${slug}`);
    await page.getByRole("heading", { name: title }).first().waitFor();
  });
});
