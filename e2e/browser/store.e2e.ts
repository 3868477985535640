// The store in a plain browser, as a newcomer meets it: the front page, browsing with search and filters
// kept in the address, wishing and unwishing with the wishlist page following live, and getting a free
// game that then shows in the purchase history.
import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import path from "node:path";
import type { Page } from "playwright-core";
import { createVerifiedAccount, uniqueEmail } from "./harness/accounts.ts";
import { launchBrowser, type BrowserSession } from "./harness/browser.ts";
import { outputDir } from "./harness/paths.ts";
import { signInWithToken, WAIT, waitForText, waitUntilSignedIn } from "./harness/ui.ts";

const uiUrl = inject("uiUrl");
const siteUrl = inject("siteUrl");

let session: BrowserSession;
beforeAll(async () => void (session = await launchBrowser()));
afterAll(async () => session?.close());

async function newcomerPage(): Promise<Page> {
  const token = await createVerifiedAccount(siteUrl, uiUrl, {
    email: uniqueEmail("store"),
    password: "correct horse battery",
    name: "Nora Newcomer",
  });
  const context = await session.newContext();
  context.setDefaultTimeout(WAIT.timeout);
  await signInWithToken(context, uiUrl, token);
  const page = await context.newPage();
  await page.setViewportSize({ width: 1280, height: 720 });
  return page;
}

const shot = (page: Page, name: string, fullPage = false) =>
  page.screenshot({ path: path.join(outputDir, `store-${name}.png`), fullPage });
const query = (page: Page) => new URL(page.url()).searchParams.toString();
const results = (page: Page) => page.getByTestId("browse-results").getByTestId("store-card");
/** A front-page row (its section, which holds the row's carousel of the same name). */
const region = (page: Page, name: string) => page.getByRole("region", { name, exact: true }).first();
const card = (page: Page, title: string) => page.getByTestId("store-card").filter({ hasText: title });

describe("the store in a browser", () => {
  it("shows the front page rows in their order, the lower ones once scrolled near", async () => {
    const page = await newcomerPage();
    await page.goto(`${uiUrl}/`);
    await waitUntilSignedIn(page);
    const newReleases = region(page, "New Releases").getByTestId("store-card");
    await expect.poll(() => newReleases.count(), WAIT).toBeGreaterThan(5);
    await page.getByTestId("featured-card").first().waitFor();
    await shot(page, "home");

    // Scrolling down creates the remaining rows one after another.
    for (let step = 0; step < 12; step++) {
      await page.mouse.wheel(0, 700);
      await page.waitForTimeout(150);
    }
    const headings = () => page.locator("main h2").allTextContents();
    await expect.poll(headings, WAIT).toContain("Top Mobile Games");
    const order = await headings();
    const expected = [
      "New Releases",
      "Featured Games",
      "Browse by Genre",
      "Free to Play Games",
      "Top Selling",
      "Top Free",
      "Most Wishlisted",
      "Upcoming Games",
      "Top Mobile Games",
    ];
    expect(order.filter((heading) => expected.includes(heading))).toEqual(expected);
    expect(await region(page, "Browse by Genre").getByRole("link").count()).toBe(40);
    await page.getByTestId("promoted-card").first().waitFor();
    await region(page, "Top Mobile Games").getByTestId("store-card").first().waitFor();
    await shot(page, "home-full", true);
    // The free row lists released Windows and macOS games.
    const freeRow = region(page, "Free to Play Games");
    await expect.poll(() => freeRow.getByTestId("store-card").count(), WAIT).toBeGreaterThan(0);
    await page
      .locator("main")
      .getByRole("link", { name: /^Mobile Apps/ })
      .click();
    await page.waitForURL(/\/browse\?/);
    expect(query(page)).toBe("platform=android&platform=ios");
  });

  it("browses: search, sort and filters live in the address and survive going back", async () => {
    const page = await newcomerPage();
    await page.goto(`${uiUrl}/browse`);
    await expect.poll(() => results(page).count(), WAIT).toBeGreaterThan(10);

    await page.getByPlaceholder("Search games...").fill("orbit");
    await page.waitForURL(/q=orbit/);
    await expect.poll(() => results(page).allTextContents(), WAIT).toEqual([expect.stringContaining("Pocket Orbit")]);
    // Linux builds carry their badge like the other platforms.
    await expect.poll(() => card(page, "Pocket Orbit").getByRole("img", { name: "Linux" }).count(), WAIT).toBe(1);
    expect(await page.getByLabel("Sort by").count()).toBe(0);

    await page.getByPlaceholder("Search games...").fill("");
    await page.waitForURL(`${uiUrl}/browse`);
    await page.getByLabel("Sort by").selectOption("price_asc");
    await page.waitForURL(/sort=price_asc/);
    await page.getByRole("radio", { name: "Free", exact: true }).click();
    await page.getByRole("button", { name: "Genre", exact: true }).click();
    await page.getByPlaceholder("Filter genres").fill("puz");
    await page.getByRole("button", { name: "Puzzle", exact: true }).click();
    await page.waitForURL(/genre=Puzzle/);
    expect(query(page)).toBe("sort=price_asc&price=free&genre=Puzzle");
    await expect.poll(() => results(page).allTextContents(), WAIT).toEqual([expect.stringContaining("Pocket Orbit")]);
    await shot(page, "browse-filtered");

    await page.getByRole("radio", { name: "$50 and above" }).click();
    await waitForText(page, "No games match these filters.");
    await page.goBack();
    await expect.poll(() => query(page), WAIT).toBe("sort=price_asc&price=free&genre=Puzzle");
    await expect.poll(() => results(page).count(), WAIT).toBe(1);

    await page.getByRole("button", { name: "Clear all" }).click();
    await expect.poll(() => query(page), WAIT).toBe("sort=price_asc");
    await expect.poll(() => results(page).count(), WAIT).toBeGreaterThan(10);

    // The footer's Discover links land on the matching filters.
    await page.getByRole("contentinfo").getByRole("link", { name: "Sale & Specials" }).click();
    await expect.poll(() => query(page), WAIT).toBe("price=discounted");
    // The address changes before the list does: wait until every card shown is a sale.
    const allOnSale = async () => {
      const texts = await results(page).allTextContents();
      return texts.length > 0 && texts.every((text) => /\d+% Off\$\d+\.\d\d\$\d+\.\d\d/.test(text));
    };
    await expect.poll(allOnSale, WAIT).toBe(true);
  });

  it("wishes and unwishes a game; the wishlist page follows", async () => {
    const page = await newcomerPage();
    await page.goto(`${uiUrl}/browse?q=emberfall`);
    await waitUntilSignedIn(page);
    const emberfall = card(page, "Emberfall Chronicles");
    await emberfall.getByRole("button", { name: "Add to wishlist" }).click();
    await emberfall.getByRole("button", { name: "Remove from wishlist" }).waitFor();
    // The heart does not open the card.
    expect(new URL(page.url()).pathname).toBe("/browse");

    await page.goto(`${uiUrl}/account/wishlist`);
    await expect.poll(() => page.getByTestId("wishlist-count").textContent(), WAIT).toBe("1 game");
    await expect.poll(() => page.getByTestId("wishlist-entry").textContent(), WAIT).toContain("Emberfall Chronicles");
    await page.getByRole("button", { name: "List view" }).click();
    await expect.poll(() => query(page), WAIT).toBe("view=list");
    await expect.poll(() => page.getByTestId("wishlist-entry").textContent(), WAIT).toContain("Windows · macOS");
    await shot(page, "wishlist");

    await page.goBack();
    await page.goBack();
    await card(page, "Emberfall Chronicles").getByRole("button", { name: "Remove from wishlist" }).click();
    await card(page, "Emberfall Chronicles").getByRole("button", { name: "Add to wishlist" }).waitFor();
    await page.goto(`${uiUrl}/account/wishlist`);
    await waitForText(page, "Your wishlist is empty. Browse the store to add games.");

    // Remove on the wishlist page itself.
    await page.goto(`${uiUrl}/games/moonlit-meadow`);
    await page.getByRole("button", { name: "Add to wishlist" }).click();
    await page.getByRole("button", { name: "Remove from wishlist" }).waitFor();
    await page.goto(`${uiUrl}/account/wishlist`);
    await expect.poll(() => page.getByTestId("wishlist-count").textContent(), WAIT).toBe("1 game");
    await page.getByTestId("wishlist-entry").getByRole("button", { name: "Remove" }).click();
    await waitForText(page, "Your wishlist is empty. Browse the store to add games.");
  });

  it("gets a free game and sees it in the purchase history", async () => {
    const page = await newcomerPage();
    await page.goto(`${uiUrl}/account/transactions`);
    await waitUntilSignedIn(page);
    await waitForText(page, "No purchases yet.");

    await page.goto(`${uiUrl}/games/starfall-drift`);
    const action = page.getByTestId("game-action");
    await expect.poll(() => action.textContent(), WAIT).toBe("Get");
    await action.getByRole("button", { name: "Get" }).click();
    await expect.poll(() => action.textContent(), WAIT).toContain("In Library");

    await page.goto(`${uiUrl}/account/transactions`);
    const row = page.getByTestId("purchase-row");
    await expect.poll(() => row.count(), WAIT).toBe(1);
    const text = await row.textContent();
    expect(text).toMatch(/^TodayStarfall DriftORDER ID : \S+FreeLinux$/);
    await shot(page, "purchases");
  });
});
