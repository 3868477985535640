import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import { createVerifiedAccount, uniqueEmail } from "./harness/accounts.ts";
import { launchBrowser, type BrowserSession } from "./harness/browser.ts";
import { dialog, signInWithToken, WAIT, waitForText } from "./harness/ui.ts";

const uiUrl = inject("uiUrl");
const siteUrl = inject("siteUrl");

let session: BrowserSession;
beforeAll(async () => void (session = await launchBrowser()));
afterAll(async () => session?.close());

// A 2 × 2 PNG.
const AVATAR_PNG = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAEklEQVR4nGNgYPj/n4GBgYEBABD+Af9XBnXxAAAAAElFTkSuQmCC",
  "base64",
);

describe("editing the profile", () => {
  it("saves the details and an uploaded avatar, then locks the name for 14 days", async () => {
    const token = await createVerifiedAccount(siteUrl, uiUrl, {
      email: uniqueEmail("editor"),
      password: "editor password 1",
      name: "Eddie",
    });
    const context = await session.newContext();
    await signInWithToken(context, uiUrl, token);
    const page = await context.newPage();
    await page.goto(`${uiUrl}/account`);
    await waitForText(page, "Account Details");

    await page.getByRole("button", { name: "Edit Profile" }).click();
    const form = dialog(page);
    await form.getByRole("button", { name: "Save Changes" }).waitFor(WAIT);
    // The form is filled from the profile before it can be saved.
    await page.waitForFunction(
      () => (document.querySelector('input[placeholder="Your display name"]') as HTMLInputElement)?.value === "Eddie",
      null,
      WAIT,
    );
    await form.getByPlaceholder("Your display name").fill("Eddie Editor");
    await form.getByLabel("Bio").fill("Plays puzzle games at night.");
    await form.getByPlaceholder("https://").fill("notaurl");
    await form.getByRole("button", { name: "Save Changes" }).click();
    await waitForText(page, "Must be a valid URL (https://…)");
    await form.getByPlaceholder("https://").fill("https://eddie.example.test");
    await form.locator('input[type="file"]').nth(1).setInputFiles({ name: "me.png", mimeType: "image/png", buffer: AVATAR_PNG });
    await form.getByRole("button", { name: "Save Changes" }).click();
    await dialog(page).waitFor({ state: "detached", ...WAIT });

    await waitForText(page, "Eddie Editor");
    // The header's avatar now shows the stored picture from the content store.
    const avatar = page.getByRole("button", { name: "Open user menu" }).locator("img");
    await avatar.waitFor(WAIT);
    expect(await avatar.getAttribute("src")).toMatch(/\/storage\/o\/profiles\/.+\/avatar-.+\.png$/);
    await page.waitForFunction(
      () => (document.querySelector('button[aria-label="Open user menu"] img') as HTMLImageElement)?.naturalWidth === 2,
      null,
      WAIT,
    );

    await page.reload();
    await page.getByRole("button", { name: "Edit Profile" }).click();
    await waitForText(page, "Name can be changed again on");
    expect(await dialog(page).getByPlaceholder("Your display name").getAttribute("readonly")).not.toBeNull();
    expect(await dialog(page).getByLabel("Bio").inputValue()).toBe("Plays puzzle games at night.");
  });
});
