// The launcher's screens in a plain browser: an owned game offers the desktop app instead of installing,
// and the page never asks the backend for playable info, which only the desktop app can use.
import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import path from "node:path";
import type { Page } from "playwright-core";
import { createVerifiedAccount, uniqueEmail } from "./harness/accounts.ts";
import { launchBrowser, type BrowserSession } from "./harness/browser.ts";
import { outputDir } from "./harness/paths.ts";
import { signInWithToken } from "./harness/ui.ts";

const uiUrl = inject("uiUrl");
const siteUrl = inject("siteUrl");

let session: BrowserSession;
beforeAll(async () => void (session = await launchBrowser()));
afterAll(async () => session?.close());

/** A new page signed in as a fresh verified account, recording every frame sent to the backend. */
async function signedInPage(): Promise<{ page: Page; sentFrames: string[] }> {
  const token = await createVerifiedAccount(siteUrl, uiUrl, {
    email: uniqueEmail("launcher"),
    password: "correct horse battery",
    name: "Lena Launcher",
  });
  const context = await session.newContext();
  await signInWithToken(context, uiUrl, token);
  const page = await context.newPage();
  const sentFrames: string[] = [];
  page.on("websocket", (socket) => socket.on("framesent", ({ payload }) => sentFrames.push(String(payload))));
  return { page, sentFrames };
}

const actionArea = (page: Page) => page.getByTestId("game-action");

describe("the launcher in a browser", () => {
  it("an owned game shows Open in Launcher and never subscribes to playable info", async () => {
    const { page, sentFrames } = await signedInPage();
    await page.goto(`${uiUrl}/games/starfall-drift`);
    await expect.poll(() => actionArea(page).textContent(), { timeout: 20_000 }).toBe("Get");
    await actionArea(page).getByRole("button", { name: "Get" }).click();
    await expect.poll(() => actionArea(page).textContent(), { timeout: 20_000 }).toBe("Open in LauncherIn Library");

    await actionArea(page).getByRole("button", { name: "Open in Launcher" }).click();
    await expect.poll(() => page.getByRole("dialog").textContent()).toContain("Launch the game");
    await page.keyboard.press("Escape");
    await page.screenshot({ path: path.join(outputDir, "launcher-game-page-browser.png"), fullPage: true });

    // The library knows the game too, and still asks for no playable info.
    await page.goto(`${uiUrl}/account/library?view=list&order=playtime`);
    const row = page.getByTestId("library-row");
    await expect.poll(() => row.count(), { timeout: 20_000 }).toBe(1);
    await expect.poll(() => row.getByRole("button", { name: "Open in Launcher" }).count()).toBe(1);
    // Play-based sorts exist only in the desktop app; the address falls back to the default sort.
    expect(await page.getByLabel("Sort by").inputValue()).toBe("purchased");
    expect(await page.getByLabel("Sort by").locator("option").allTextContents()).toEqual([
      "Recently purchased",
      "Alphabetical: A–Z",
      "Alphabetical: Z–A",
    ]);
    expect(await row.locator("[data-column]").allTextContents()).toEqual(["—", "—", "—", "—"]);
    await page.screenshot({ path: path.join(outputDir, "launcher-library-browser.png"), fullPage: true });

    expect(sentFrames.some((frame) => frame.includes("purchases:listMyOwnedIds"))).toBe(true);
    expect(sentFrames.filter((frame) => frame.includes("libraryEntries:getPlayableInfo"))).toEqual([]);
  });

  it("a paid game offers Buy and the token purchase; signed out, they open sign-in", async () => {
    const page = await (await session.newContext()).newPage();
    await page.goto(`${uiUrl}/games/emberfall-chronicles`);
    await expect.poll(() => actionArea(page).textContent(), { timeout: 20_000 }).toMatch(/^Buy \$\d+\.\d\d/);
    await actionArea(page).getByRole("button", { name: /^Buy with TALVO · \d+/ }).click();
    await expect.poll(() => page.getByRole("dialog").textContent()).toContain("Welcome back");
  });
});
