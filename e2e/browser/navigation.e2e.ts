import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import type { Page } from "playwright-core";
import { createVerifiedAccount, uniqueEmail } from "./harness/accounts.ts";
import { launchBrowser, type BrowserSession } from "./harness/browser.ts";
import { dialog, signInWithToken, WAIT, waitForText, waitUntilSignedIn } from "./harness/ui.ts";

const uiUrl = inject("uiUrl");
const siteUrl = inject("siteUrl");

let session: BrowserSession;
let memberToken: string;
beforeAll(async () => {
  session = await launchBrowser();
  memberToken = await createVerifiedAccount(siteUrl, uiUrl, {
    email: uniqueEmail("member"),
    password: "member password 1",
    name: "Mia Member",
  });
});
afterAll(async () => session?.close());

async function signedOutPage(): Promise<Page> {
  return await (await session.newContext()).newPage();
}

async function memberPage(): Promise<Page> {
  const context = await session.newContext();
  await signInWithToken(context, uiUrl, memberToken);
  return await context.newPage();
}

const pathOf = (page: Page) => new URL(page.url()).pathname;

describe("routes, guards and menus", () => {
  it("sends a signed-out visitor of an account screen to /games, replacing the entry", async () => {
    const page = await signedOutPage();
    await page.goto(`${uiUrl}/contact`);
    await page.goto(`${uiUrl}/account/library`);
    await page.waitForURL(`${uiUrl}/games`, WAIT);
    await waitForText(page, "Browse all available games");
    // The guarded address was replaced, so going back leaves the guard behind.
    await page.goBack();
    await page.waitForURL(`${uiUrl}/contact`, WAIT);
  });

  it.each([
    { path: "/developer/games", lands: "/developer/request" },
    { path: "/dashboard", lands: "/games" },
  ])("sends a member opening $path to $lands", async ({ path, lands }) => {
    const page = await memberPage();
    await page.goto(`${uiUrl}${path}`);
    await page.waitForURL(`${uiUrl}${lands}`, WAIT);
    expect(pathOf(page)).toBe(lands);
  });

  it("shows the profile of a signed-in member", async () => {
    const page = await memberPage();
    await page.goto(`${uiUrl}/account`);
    await waitForText(page, "Account Details");
    const main = await page.locator("main").textContent();
    expect(main).toContain("Mia Member");
    expect(main).toContain("Member");
    expect(main).toContain("View and manage your account details, connected wallet, and security.");
  });

  it("leaves the main area empty on an unknown path, with header and footer", async () => {
    const page = await signedOutPage();
    await page.goto(`${uiUrl}/settings`);
    await page.getByRole("navigation", { name: "Main" }).waitFor(WAIT);
    await waitForText(page, "Terms of Service");
    expect((await page.locator("main").textContent())?.trim()).toBe("");
  });

  it("offers the launcher in a browser and shows no local status panel", async () => {
    const page = await signedOutPage();
    await page.goto(`${uiUrl}/games`);
    await page.getByRole("button", { name: "Open launcher" }).click();
    await waitForText(page, "Launch the game");
    await page.keyboard.press("Escape");
    expect(await page.getByLabel("Local services").count()).toBe(0);
  });

  it("closes an open dialog on the back button and goes back", async () => {
    const page = await signedOutPage();
    await page.goto(`${uiUrl}/games`);
    await page.getByRole("navigation", { name: "Main" }).getByRole("link", { name: "Browse" }).click();
    await page.waitForURL(`${uiUrl}/browse`, WAIT);
    await page.getByRole("button", { name: "Terms of Service" }).click();
    await dialog(page).waitFor(WAIT);
    await page.goBack();
    await page.waitForURL(`${uiUrl}/games`, WAIT);
    await dialog(page).waitFor({ state: "detached", ...WAIT });
    expect(await page.evaluate(() => document.body.style.overflow)).not.toBe("hidden");
  });

  it("keeps a chosen theme across a reload, and follows the system again on System", async () => {
    const context = await session.browser.newContext({ colorScheme: "light" });
    const page = await context.newPage();
    const isDark = () => page.evaluate(() => document.documentElement.classList.contains("dark"));
    await page.goto(`${uiUrl}/games`);
    expect(await isDark()).toBe(false);
    await page.getByRole("button", { name: "Dark" }).click();
    expect(await isDark()).toBe(true);

    await page.reload({ waitUntil: "commit" });
    // Painted by the head script, before the bundle runs.
    await page.waitForFunction(() => document.documentElement.classList.contains("dark"), null, WAIT);
    await page.getByRole("button", { name: "System" }).click();
    expect(await isDark()).toBe(false);
    await page.emulateMedia({ colorScheme: "dark" });
    await page.waitForFunction(() => document.documentElement.classList.contains("dark"), null, WAIT);
  });

  it("turns the page right-to-left for Arabic and back for English", async () => {
    const page = await memberPage();
    await page.goto(`${uiUrl}/games`);
    await waitUntilSignedIn(page);
    const attributes = () => page.evaluate(() => [document.documentElement.dir, document.documentElement.lang]);

    await page.getByRole("button", { name: "Select language" }).click();
    await page.getByRole("menuitem", { name: /العربية/ }).click();
    expect(await attributes()).toEqual(["rtl", "ar"]);
    await page.reload();
    await waitUntilSignedIn(page);
    expect(await attributes()).toEqual(["rtl", "ar"]);

    await page.getByRole("button", { name: "Select language" }).click();
    await page.getByRole("menuitem", { name: /English/ }).click();
    expect(await attributes()).toEqual(["ltr", "en"]);
  });
});
