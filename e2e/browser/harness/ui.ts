// Steps through the UI that several tests share.
import type { BrowserContext, Page } from "playwright-core";

// Generous on purpose: a sign-in (password hash, session, first sync of every live query) took over
// 20 s on a loaded two-core machine. Waits end as soon as the element shows, so a fast run stays fast.
export const WAIT = { timeout: 45_000 };

export const dialog = (page: Page) => page.getByRole("dialog");

export async function waitForText(page: Page, text: string) {
  await page.getByText(text, { exact: false }).first().waitFor(WAIT);
}

/** Waits until the header shows the signed-in user's menu button. */
export async function waitUntilSignedIn(page: Page) {
  await page.getByRole("button", { name: "Open user menu" }).waitFor(WAIT);
}

export async function waitUntilSignedOut(page: Page) {
  await page.getByRole("button", { name: "Sign In", exact: true }).waitFor(WAIT);
}

/** Starts the page signed in with a session token, as a completed sign-in leaves the browser. */
export async function signInWithToken(context: BrowserContext, uiUrl: string, token: string) {
  await context.addCookies([{ name: "sessionToken", value: token, url: uiUrl, sameSite: "Lax" }]);
}
