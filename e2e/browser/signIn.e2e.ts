import path from "node:path";
import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import { uniqueEmail } from "./harness/accounts.ts";
import { launchBrowser, type BrowserSession } from "./harness/browser.ts";
import { waitForCode } from "./harness/outbox.ts";
import { outputDir } from "./harness/paths.ts";
import { dialog, WAIT, waitForText, waitUntilSignedIn, waitUntilSignedOut } from "./harness/ui.ts";

const uiUrl = inject("uiUrl");
const siteUrl = inject("siteUrl");

let session: BrowserSession;
beforeAll(async () => void (session = await launchBrowser()));
afterAll(async () => session?.close());

describe("signing up, in and out in a browser", () => {
  it("signs up with a mailed code, signs out and signs in again", async () => {
    const page = await (await session.newContext()).newPage();
    const email = uniqueEmail("newcomer");
    const password = "correct horse battery";
    await page.goto(uiUrl);

    await page.getByRole("button", { name: "Sign In", exact: true }).click();
    await dialog(page).getByRole("button", { name: "Sign up" }).click();
    await waitForText(page, "Create account");
    await page.getByPlaceholder("Full name").fill("Nova Newcomer");
    await page.getByPlaceholder("Email address").fill(email);
    await page.getByPlaceholder("Password", { exact: true }).fill(password);
    await page.getByPlaceholder("Confirm password").fill(password);
    await dialog(page).getByRole("button", { name: "Create account" }).click();

    await waitForText(page, `We sent a 6-digit code to ${email}`);
    const code = await waitForCode(siteUrl, email, "email-verification");
    // The sixth digit sends the code on its own.
    await page.getByLabel("One-time code").fill(code);
    await dialog(page).waitFor({ state: "detached", ...WAIT });
    await waitUntilSignedIn(page);
    expect(await page.evaluate(() => document.cookie)).toMatch(/sessionToken=\w+/);

    await page.getByRole("button", { name: "Open user menu" }).click();
    const menu = page.locator("[data-radix-popper-content-wrapper]");
    await waitForText(page, email);
    expect(await menu.textContent()).toContain("Nova Newcomer");
    expect(await menu.textContent()).toContain("Member");
    await page.keyboard.press("Escape");
    await page.waitForTimeout(800);
    await page.screenshot({ path: path.join(outputDir, "home-signed-in.png") });

    await page.getByRole("button", { name: "Open user menu" }).click();
    await page.getByRole("button", { name: "Logout" }).click();
    await waitUntilSignedOut(page);
    expect(await page.evaluate(() => document.cookie)).not.toContain("sessionToken=");

    await page.getByRole("button", { name: "Sign In", exact: true }).click();
    await page.getByPlaceholder("Email address").fill(email);
    await page.getByPlaceholder("Password").fill(password);
    await dialog(page).getByRole("button", { name: "Sign in" }).click();
    await dialog(page).waitFor({ state: "detached", ...WAIT });
    await waitUntilSignedIn(page);

    // The session survives a reload through the cookie.
    await page.reload();
    await waitUntilSignedIn(page);
  });

  it("shows the service's message for a wrong password and stays open", async () => {
    const page = await (await session.newContext()).newPage();
    await page.goto(uiUrl);
    await page.getByRole("button", { name: "Sign In", exact: true }).click();
    await page.getByPlaceholder("Email address").fill(uniqueEmail("stranger"));
    await page.getByPlaceholder("Password").fill("not the password");
    await dialog(page).getByRole("button", { name: "Sign in" }).click();
    const alert = dialog(page).getByRole("alert");
    await alert.waitFor(WAIT);
    expect(await alert.textContent()).toMatch(/invalid/i);
    expect(await dialog(page).isVisible()).toBe(true);
  });

  it("shows why a social sign-in cannot start and leaves both buttons usable", async () => {
    const page = await (await session.newContext()).newPage();
    await page.goto(uiUrl);
    await page.getByRole("button", { name: "Sign In", exact: true }).click();
    await dialog(page).getByRole("button", { name: "Google" }).click();
    const alert = dialog(page).getByRole("alert");
    await alert.waitFor(WAIT);
    // The local platform runs without Google credentials; the service says so.
    expect(await alert.textContent()).toContain("Google");
    expect(await dialog(page).getByRole("button", { name: "Google" }).isEnabled()).toBe(true);
    expect(await dialog(page).getByRole("button", { name: "Apple" }).isEnabled()).toBe(true);
    expect(new URL(page.url()).origin).toBe(new URL(uiUrl).origin);
  });
});
