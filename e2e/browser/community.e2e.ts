// A game's club in a plain browser, as a newcomer meets it: joining the club, posting a picture with a
// link preview, commenting, replying and liking, while a second signed-in browser follows the post's
// counts live and asks its author to be friends from the author's card.
import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import path from "node:path";
import type { Page } from "playwright-core";
import { createVerifiedAccount, uniqueEmail } from "./harness/accounts.ts";
import { launchBrowser, type BrowserSession } from "./harness/browser.ts";
import { outputDir } from "./harness/paths.ts";
import { dialog, signInWithToken, WAIT, waitForText, waitUntilSignedIn } from "./harness/ui.ts";

const uiUrl = inject("uiUrl");
const siteUrl = inject("siteUrl");
/** A seeded game whose club admits members without review. */
const GAME = "emberfall-chronicles";

let session: BrowserSession;
beforeAll(async () => void (session = await launchBrowser()));
afterAll(async () => session?.close());

async function signedInPage(label: string, name: string): Promise<Page> {
  const token = await createVerifiedAccount(siteUrl, uiUrl, {
    email: uniqueEmail(label),
    password: "community password 1",
    name,
  });
  const context = await session.newContext();
  context.setDefaultTimeout(WAIT.timeout);
  await signInWithToken(context, uiUrl, token);
  const page = await context.newPage();
  await page.goto(`${uiUrl}/games/${GAME}/community`);
  await waitUntilSignedIn(page);
  // The club's tab is showing (and has recorded the visit).
  await page.getByRole("navigation", { name: "Community feeds" }).waitFor(WAIT);
  return page;
}

const shot = (page: Page, name: string) => page.screenshot({ path: path.join(outputDir, `community-${name}.png`) });

/** A 1600 × 900 PNG drawn by the browser, larger than the main copy's 1200 px so it is resized. */
async function screenshotPng(page: Page): Promise<Buffer> {
  const base64 = await page.evaluate(() => {
    const canvas = document.createElement("canvas");
    canvas.width = 1600;
    canvas.height = 900;
    const context = canvas.getContext("2d")!;
    const gradient = context.createLinearGradient(0, 0, 1600, 900);
    gradient.addColorStop(0, "#f97316");
    gradient.addColorStop(1, "#4f46e5");
    context.fillStyle = gradient;
    context.fillRect(0, 0, 1600, 900);
    return canvas.toDataURL("image/png").split(",")[1];
  });
  return Buffer.from(base64, "base64");
}

describe("a game's community in a browser", () => {
  it("lets a newcomer join, post with a picture and a link preview, comment, reply and like, seen live elsewhere", async () => {
    const author = await signedInPage("member", "Mia Member");
    const watcher = await signedInPage("watcher", "Walt Watcher");
    const marker = `First raid tonight ${Date.now().toString(36)}`;

    // Joining: the club shows itself, then the tab offers writing.
    await author.getByRole("button", { name: "Join Club" }).click();
    await waitForText(author, "Join Club · Lv.");
    await dialog(author).getByRole("button", { name: "Join Club" }).click();
    await dialog(author).waitFor({ state: "detached", ...WAIT });
    await author.getByRole("button", { name: "Create Post" }).click();

    // Composing: a thread, text with a link to the game's demo page, and a picture.
    const composer = dialog(author);
    await composer.getByRole("button", { name: "General" }).click();
    const demoPage = `${siteUrl}/demo/games/${GAME}`;
    await composer.getByLabel("Content").fill(`${marker}\nTrailer: ${demoPage}`);
    await composer.getByTestId("link-preview").waitFor(WAIT);
    const png = await screenshotPng(author);
    await composer.getByLabel("Add media").setInputFiles({ name: "raid.png", mimeType: "image/png", buffer: png });
    await expect.poll(() => composer.getByTestId("composer-media").count(), WAIT).toBe(1);
    await shot(author, "composer");
    await composer.getByRole("button", { name: "Create Post" }).click();
    await composer.waitFor({ state: "detached", ...WAIT });

    // The post heads the club's newest posts, with its stored picture and the preview.
    const card = author.getByTestId("post-card").filter({ hasText: marker });
    await card.waitFor(WAIT);
    await card.getByTestId("link-preview").waitFor(WAIT);
    const picture = card.locator("img[src*='/storage/']").first();
    await picture.waitFor(WAIT);
    await expect.poll(() => picture.evaluate((img: HTMLImageElement) => img.naturalWidth), WAIT).toBeGreaterThan(0);
    // The main copy is at most 1200 px wide; the card shows the 480 px thumbnail.
    expect(await picture.evaluate((img: HTMLImageElement) => img.naturalWidth)).toBeLessThanOrEqual(480);

    const watchedCard = watcher.getByTestId("post-card").filter({ hasText: marker });
    await watchedCard.waitFor(WAIT);
    expect(await watchedCard.getByTestId("like-count").textContent()).toBe("0");
    expect(await watchedCard.getByTestId("comment-count").textContent()).toBe("0");

    // In the post: a comment, a reply to it, and a like.
    await card.getByText(marker).click();
    const detail = dialog(author);
    await detail.getByText("No comments yet — be the first!").waitFor(WAIT);
    await detail.getByRole("button", { name: "Add a comment…" }).click();
    await detail.getByLabel("Comment", { exact: true }).fill("Count me in!");
    await detail.getByRole("button", { name: "Comment", exact: true }).click();
    const comment = detail.getByTestId("comment").filter({ hasText: "Count me in!" });
    await comment.waitFor(WAIT);
    await comment.getByRole("button", { name: "Reply", exact: true }).click();
    await comment.getByLabel("Reply", { exact: true }).fill("Bring potions.");
    await comment.getByRole("button", { name: "Reply", exact: true }).last().click();
    await comment.getByTestId("reply").filter({ hasText: "Bring potions." }).waitFor(WAIT);
    await comment.getByRole("button", { name: "Hide" }).waitFor(WAIT);
    await detail.getByRole("button", { name: "Like", exact: true }).click();
    await expect.poll(() => detail.getByTestId("like-count").textContent(), WAIT).toBe("1");
    await waitForText(author, "Comments (2)");
    await shot(author, "post-detail");

    // The other browser follows without reloading.
    await expect.poll(() => watchedCard.getByTestId("like-count").textContent(), WAIT).toBe("1");
    await expect.poll(() => watchedCard.getByTestId("comment-count").textContent(), WAIT).toBe("2");
    await shot(watcher, "watcher");

    // The watcher opens the author's card from the post and asks to be friends.
    await watchedCard.getByRole("button", { name: "Mia Member", exact: true }).click();
    const authorCard = dialog(watcher);
    await authorCard.getByText("GroveHall Profile").waitFor(WAIT);
    await authorCard.getByRole("button", { name: "Add Friend" }).click();
    await authorCard.getByText("Request sent").waitFor(WAIT);
    await authorCard.getByRole("button", { name: "Cancel Request" }).waitFor(WAIT);
    await shot(watcher, "author-card");
  });

  it("finds a game's club from the landing page, with hot clubs, hot posts and the newest posts", async () => {
    const visitor = await signedInPage("visitor", "Vera Visitor");
    await visitor.goto(`${uiUrl}/community`);
    await waitForText(visitor, "Every game has a home.");
    const clubs = visitor.getByRole("region", { name: "Hot Game Clubs" }).getByTestId("club-card");
    await expect.poll(() => clubs.count(), WAIT).toBeGreaterThan(3);
    await visitor.getByTestId("hot-post").first().waitFor(WAIT);
    await visitor.getByTestId("post-card").first().waitFor(WAIT);
    // The club visited before opening the page is the first of the recent slots.
    await visitor.getByTestId("recent-club").filter({ hasText: "Emberfall Chronicles" }).waitFor(WAIT);
    await shot(visitor, "landing");

    await visitor.getByRole("button", { name: "Most members" }).click();
    await visitor.getByPlaceholder("Search games by title…").fill("emberfall");
    const result = visitor.getByRole("option").filter({ hasText: "Emberfall Chronicles" });
    await result.waitFor(WAIT);
    await visitor.getByPlaceholder("Search games by title…").press("Enter");
    await visitor.waitForURL(`**/games/${GAME}/community`, WAIT);
    await visitor.getByRole("button", { name: "Join Club" }).waitFor(WAIT);
  });
});
