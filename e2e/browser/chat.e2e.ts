// Direct chat in two browsers, as two demo friends use it: the player opens the conversation from the
// friends list and writes; the developer sees the unread badge and the new-message toast, answers from
// the floating window with a reply and a reaction; each side sees the other's words live.
import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import path from "node:path";
import type { Locator, Page } from "playwright-core";
import { launchBrowser, type BrowserSession } from "./harness/browser.ts";
import { codesSent, waitForCode } from "./harness/outbox.ts";
import { outputDir } from "./harness/paths.ts";
import { signInWithToken, WAIT, waitUntilSignedIn } from "./harness/ui.ts";

const uiUrl = inject("uiUrl");
const siteUrl = inject("siteUrl");

let session: BrowserSession;
beforeAll(async () => void (session = await launchBrowser()));
afterAll(async () => session?.close());

async function authPost(route: string, body: object): Promise<Record<string, unknown>> {
  const response = await fetch(`${siteUrl}/api/auth${route}`, {
    method: "POST",
    headers: { "content-type": "application/json", origin: uiUrl },
    body: JSON.stringify(body),
  });
  const text = await response.text();
  if (!response.ok) throw new Error(`${route} answered ${response.status}: ${text}`);
  return JSON.parse(text) as Record<string, unknown>;
}

/** Signs a demo account in with a mailed code (their passwords are random) and answers the session token. */
async function demoSessionToken(email: string): Promise<string> {
  const before = (await codesSent(siteUrl, email, "sign-in")).length;
  await authPost("/email-otp/send-verification-otp", { email, type: "sign-in" });
  const otp = await waitForCode(siteUrl, email, "sign-in", before + 1);
  const signedIn = await authPost("/sign-in/email-otp", { email, otp });
  if (typeof signedIn.token !== "string") throw new Error("sign-in answered no session token");
  return signedIn.token;
}

async function signedInPage(email: string): Promise<Page> {
  const context = await session.newContext();
  context.setDefaultTimeout(WAIT.timeout);
  await signInWithToken(context, uiUrl, await demoSessionToken(email));
  const page = await context.newPage();
  await page.goto(`${uiUrl}/`);
  await waitUntilSignedIn(page);
  return page;
}

const shot = (page: Page, name: string) => page.screenshot({ path: path.join(outputDir, `chat-${name}.png`) });
const chatButton = (page: Page) => page.getByRole("button", { name: "Chat", exact: true });
/** The message with `text`, not one quoting it. */
const messageWith = (scope: Locator, text: string) =>
  scope
    .getByTestId("chat-message")
    .filter({ hasText: text, hasNot: scope.page().getByTestId("quoted-message").filter({ hasText: text }) });

describe("direct chat between two friends", () => {
  it("carries messages both ways with a reply and reactions, an unread badge and a toast", async () => {
    const player = await signedInPage("player@talvo.test");
    const developer = await signedInPage("developer@talvo.test");
    const marker = Date.now().toString(36);
    const hello = `Ready for the beta build ${marker}?`;
    const answer = `Shipping it tonight ${marker}`;

    // The player opens the panel (profile tab first), goes to friends and opens the developer's chat.
    await chatButton(player).click();
    const panel = player.getByTestId("communication-panel");
    await panel.getByRole("radio", { name: "System" }).waitFor(WAIT);
    await panel.getByRole("tab", { name: "Friends", exact: true }).click();
    await panel.getByTestId("friend-row").filter({ hasText: "Demo Developer" }).click();
    const conversation = panel.getByTestId("conversation-view");
    await messageWith(conversation, "Welcome to the beta! Tell me what breaks.").waitFor(WAIT);
    await conversation.getByRole("textbox", { name: "Message" }).fill(hello);
    await conversation.getByRole("textbox", { name: "Message" }).press("Enter");
    await messageWith(conversation, hello).getByTestId("read-tick").waitFor(WAIT);
    await shot(player, "player-sent");

    // The toast announces it with the message itself; the pointer on it holds it while the header's count is checked.
    const toast = developer.getByTestId("new-message-toast");
    await toast.hover(WAIT);
    await toast.getByText(hello).waitFor(WAIT);
    await expect.poll(() => chatButton(developer).getByTestId("unread-badge").textContent(), WAIT).toBe("1");
    await shot(developer, "toast");
    await toast.getByText(hello).click();
    const floating = developer.getByTestId("floating-chat");
    const received = messageWith(floating, hello);
    await received.waitFor(WAIT);
    await expect.poll(() => chatButton(developer).getByTestId("unread-badge").count(), WAIT).toBe(0);
    // Seen by the developer: the player's tick turns double.
    await expect.poll(() => messageWith(conversation, hello).getByTestId("read-tick").textContent(), WAIT).toBe("✓✓");

    // The developer replies to it and reacts with a thumbs up.
    await received.hover();
    await received.getByRole("button", { name: "Reply" }).click();
    await floating.getByTestId("reply-preview").getByText("Replying to Demo Player").waitFor(WAIT);
    await floating.getByRole("textbox", { name: "Message" }).fill(answer);
    await floating.getByRole("textbox", { name: "Message" }).press("Enter");
    await messageWith(floating, answer).waitFor(WAIT);
    await received.hover();
    await received.getByRole("button", { name: "React" }).click();
    await received.getByRole("menuitem", { name: "👍" }).click();
    await received.getByTestId("reaction-group").filter({ hasText: "👍" }).waitFor(WAIT);
    await shot(developer, "floating-reply");

    // The player sees the reply quoting their message and the reaction, live.
    const reply = messageWith(conversation, answer);
    await reply.waitFor(WAIT);
    expect(await reply.getByTestId("quoted-message").textContent()).toContain(hello);
    const thumbs = messageWith(conversation, hello).getByTestId("reaction-group");
    await thumbs.waitFor(WAIT);
    expect(await thumbs.getAttribute("aria-pressed")).toBe("false");

    // The player reacts back; the developer's click on the same emoji adds to it, a second click takes only theirs away.
    await reply.hover();
    await reply.getByRole("button", { name: "React" }).click();
    await reply.getByRole("menuitem", { name: "🔥" }).click();
    const fire = messageWith(floating, answer).getByTestId("reaction-group").filter({ hasText: "🔥" });
    await fire.waitFor(WAIT);
    await fire.click();
    await expect.poll(() => fire.textContent(), WAIT).toBe("🔥2");
    await fire.click();
    await expect.poll(() => fire.textContent(), WAIT).toBe("🔥");
    await expect.poll(() => messageWith(conversation, answer).getByTestId("reaction-group").getAttribute("aria-pressed"), WAIT).toBe("true");
    await shot(player, "player-reactions");
  });
});
