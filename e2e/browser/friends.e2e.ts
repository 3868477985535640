// Two people who have never met become friends through the communication panel, each side seeing
// the other arrive live; then one blocks the other, which ends the friendship and hides the blocker
// from the other's search, until the block is lifted from the blocked-user list; a user who takes no
// requests refuses the next one with the backend's reason.
import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import path from "node:path";
import type { Locator, Page } from "playwright-core";
import { createVerifiedAccount, uniqueEmail } from "./harness/accounts.ts";
import { launchBrowser, type BrowserSession } from "./harness/browser.ts";
import { outputDir } from "./harness/paths.ts";
import { signInWithToken, WAIT, waitUntilSignedIn } from "./harness/ui.ts";

const uiUrl = inject("uiUrl");
const siteUrl = inject("siteUrl");

let session: BrowserSession;
beforeAll(async () => void (session = await launchBrowser()));
afterAll(async () => session?.close());

async function signedInPage(label: string, name: string): Promise<Page> {
  const token = await createVerifiedAccount(siteUrl, uiUrl, { email: uniqueEmail(label), password: "friends password 1", name });
  const context = await session.newContext();
  context.setDefaultTimeout(WAIT.timeout);
  await signInWithToken(context, uiUrl, token);
  const page = await context.newPage();
  await page.goto(uiUrl);
  await waitUntilSignedIn(page);
  return page;
}

async function openPanelTab(page: Page, tab: "Profile" | "Friends" | "Add Friends"): Promise<Locator> {
  const panel = page.getByTestId("communication-panel");
  if (!(await panel.isVisible())) await page.getByRole("button", { name: "Chat", exact: true }).click();
  await panel.getByRole("tab", { name: tab, exact: true }).click();
  return panel;
}

async function search(panel: Locator, text: string) {
  await panel.getByRole("searchbox").fill(text);
}

const shot = (page: Page, name: string) => page.screenshot({ path: path.join(outputDir, `friends-${name}.png`) });

describe("friends in a browser", () => {
  it("sends, accepts and sees a friendship live on both sides, and a block ends it and stops requests", async () => {
    const tag = Date.now().toString(36);
    const askerName = `Asha ${tag}`;
    const answererName = `Bram ${tag}`;
    const asker = await signedInPage("asker", askerName);
    const answerer = await signedInPage("answerer", answererName);

    // Neither has friends yet.
    const answererFriends = await openPanelTab(answerer, "Friends");
    await answererFriends.getByText("No friends yet").waitFor(WAIT);

    // The asker finds the other by name and asks.
    const finder = await openPanelTab(asker, "Add Friends");
    await finder.getByText("Type at least 2 characters to search").waitFor(WAIT);
    await search(finder, answererName);
    await finder.getByRole("button", { name: new RegExp(answererName) }).click();
    await finder.getByRole("button", { name: "Add Friend" }).click();
    await finder.getByText("Request sent").waitFor(WAIT);
    await finder.getByRole("button", { name: "Cancel Request" }).waitFor(WAIT);
    await finder.getByRole("button", { name: "Search results" }).click();
    await finder.getByTestId("relationship-badge").filter({ hasText: "Pending" }).waitFor(WAIT);
    await shot(asker, "search");

    // The request reaches the other side without a reload; accepting it returns to the lists.
    await answererFriends.getByRole("heading", { name: "Requests (1)" }).waitFor(WAIT);
    await answererFriends.getByRole("button", { name: new RegExp(askerName) }).click();
    await answererFriends.getByText("Wants to connect").waitFor(WAIT);
    await shot(answerer, "request");
    await answererFriends.getByRole("button", { name: "Accept", exact: true }).click();
    await answererFriends.getByRole("heading", { name: "Friends (1)" }).waitFor(WAIT);
    await answererFriends.getByTestId("friend-row").filter({ hasText: askerName }).waitFor(WAIT);
    expect(await answererFriends.getByRole("heading", { name: /^Requests/ }).count()).toBe(0);

    // The asker's badge and friends list follow.
    await finder.getByTestId("relationship-badge").filter({ hasText: "Friends" }).waitFor(WAIT);
    const askerFriends = await openPanelTab(asker, "Friends");
    await askerFriends.getByTestId("friend-row").filter({ hasText: answererName }).waitFor(WAIT);
    await shot(asker, "friends");

    // The answerer blocks the asker from friend management; with the last friend gone it returns to the list.
    await answererFriends.getByRole("button", { name: "Manage Friends" }).click();
    await answererFriends.getByRole("button", { name: "Block user" }).click();
    await answererFriends.getByText(/This removes the friendship and prevents future contact\./).waitFor(WAIT);
    await answererFriends.getByRole("button", { name: "Block", exact: true }).click();
    await answererFriends.getByText("No friends yet").waitFor(WAIT);

    // The friendship, and with it the conversation, is gone for the asker too, and the blocker can no
    // longer be found to be asked again.
    await askerFriends.getByText("No friends yet").waitFor(WAIT);
    const askAgain = await openPanelTab(asker, "Add Friends");
    await search(askAgain, answererName);
    await askAgain.getByText("No users found").waitFor(WAIT);
    await shot(asker, "blocked-search");

    // The blocker sees the asker as blocked, with nothing to offer but lifting the block.
    const blockerSearch = await openPanelTab(answerer, "Add Friends");
    await search(blockerSearch, askerName);
    await blockerSearch.getByTestId("relationship-badge").filter({ hasText: "Blocked" }).waitFor(WAIT);
    await blockerSearch.getByRole("button", { name: new RegExp(askerName) }).click();
    await blockerSearch.getByRole("button", { name: "Unblock" }).waitFor(WAIT);
    expect(await blockerSearch.getByRole("button", { name: "Add Friend" }).count()).toBe(0);

    // Lifting it from the blocked-user list makes the blocker findable again.
    const profile = await openPanelTab(answerer, "Profile");
    await profile.getByRole("button", { name: "Blocked Users" }).click();
    await profile.getByRole("button", { name: new RegExp(askerName) }).click();
    await shot(answerer, "blocked-detail");
    await profile.getByRole("button", { name: "Unblock" }).click();
    await profile.getByText("No blocked users").waitFor(WAIT);
    await search(askAgain, `${answererName} `);
    await askAgain.getByRole("button", { name: new RegExp(answererName) }).waitFor(WAIT);

    // Someone who takes no requests refuses a new one, and the asker reads why in the backend's words.
    await profile.getByRole("button", { name: "Back", exact: true }).click();
    await profile.getByRole("button", { name: "Communication Settings" }).click();
    await profile.getByRole("button", { name: "Friend Requests" }).click();
    await profile.getByRole("option").filter({ hasText: "No one can send you friend requests" }).click();
    await profile.getByText("No one can send you new friend requests.").waitFor(WAIT);
    await askAgain.getByRole("button", { name: new RegExp(answererName) }).click();
    await askAgain.getByRole("button", { name: "Add Friend" }).click();
    await askAgain.getByRole("alert").filter({ hasText: "This user isn't accepting friend requests." }).waitFor(WAIT);
    await shot(asker, "refused");
  });
});
