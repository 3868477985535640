// Direct chat in the real window against the local platform. The demo player uses the window; their
// friend, the demo developer, talks through the backend as another client would. The window must show
// the friend's message live (toast, unread count, floating conversation), send an answer the friend
// reads, and put the player online for the friend while the panel is open.
import assert from "node:assert/strict";
import { test } from "node:test";

import { platformEndpoints, signedInClient } from "./launcher-backend.mjs";
import { clickText, script, signInThroughDialog } from "./launcher-page.mjs";
import { screenshot } from "./screenshots.mjs";
import { waitFor } from "./webdriver.mjs";
import { windowWithPlatform } from "./windowWithPlatform.mjs";

const APP = process.env.TALVO_E2E_APP_URL ?? "talvo-app://localhost";

const fixture = windowWithPlatform();

/** Types `text` into the floating conversation's message box and presses Enter, as the keyboard would. */
const sendFromFloatingWindow = (text) =>
  script(`
    const field = document.querySelector('[data-testid="floating-chat"] textarea[aria-label="Message"]');
    if (!field) return false;
    window.__t.type(field, ${JSON.stringify(text)});
    await new Promise((resolve) => setTimeout(resolve, 50));
    field.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", code: "Enter", bubbles: true, cancelable: true }));
    return true;
  `);

/** True once the header's chat button shows `text` as its unread count ("" for no badge). */
const badgeShows = (text) =>
  script(`
    const button = document.querySelector('button[aria-label="Chat"]');
    if (!button) return false;
    return (button.querySelector('[data-testid="unread-badge"]')?.textContent ?? "") === ${JSON.stringify(text)};
  `);

test("the window receives a friend's message live and answers it", async () => {
  const { platform, session } = fixture;
  const accounts = platform.demoAccounts();
  const endpoints = platformEndpoints(platform.dataDir);
  const friend = await signedInClient(endpoints, accounts.developer);
  // The seed may leave the player other unread messages; the badge counts them too.
  const playerClient = await signedInClient(endpoints, accounts.user);
  const unreadBefore = await playerClient.query("chat:getUnreadCount", {});
  const badgeFor = (count) => (count === 0 ? "" : count > 99 ? "99+" : String(count));
  const marker = Date.now().toString(36);
  const greeting = `Patch notes are up ${marker}`;
  const answer = `Reading them now ${marker}`;

  await session.navigate(`${APP}/`);
  await signInThroughDialog(session, accounts.user);
  await session.waitUntil(badgeShows(badgeFor(unreadBefore)), 30000, "the header's chat button with the unread count so far");

  const player = (await friend.query("friends:listFriends", {})).find((entry) => entry.nickname === "Demo Player");
  assert.ok(player, "the demo player is among the developer's friends");
  const conversationId = await friend.mutation("chat:getOrCreateConversation", { friendProfileId: player._id });
  await friend.mutation("chat:sendMessage", { conversationId, body: greeting });

  // The toast announces it and the header counts it, without a reload; the toast (shown for 5 s) is
  // pressed as soon as both show, which opens the floating conversation.
  const expectedBadge = JSON.stringify(badgeFor(unreadBefore + 1));
  await session.waitUntil(
    script(`
      const toast = document.querySelector('[data-testid="new-message-toast"]');
      if (!toast?.innerText.includes(${JSON.stringify(greeting)})) return false;
      const badge = document.querySelector('button[aria-label="Chat"] [data-testid="unread-badge"]')?.textContent ?? "";
      if (badge !== ${expectedBadge}) return false;
      toast.querySelector("button").click();
      return true;
    `),
    30000,
    "the new-message toast and the unread badge counting it",
  );
  await session.waitUntil(
    script(`return document.querySelector('[data-testid="floating-chat"]')?.innerText.includes(${JSON.stringify(greeting)});`),
    20000,
    "the floating conversation",
  );
  // Opening the conversation reads all of it, the seed's unread messages from this friend too.
  await waitFor(
    async () => {
      const unread = await playerClient.query("chat:getUnreadCount", {});
      return unread < unreadBefore + 1 && (await session.evaluate(badgeShows(badgeFor(unread))));
    },
    15000,
    "the badge to drop the read messages",
  );

  assert.ok(await session.evaluate(sendFromFloatingWindow(answer)));
  const bodies = await waitFor(
    async () => {
      const page = await friend.query("chat:listMessages", { conversationId, paginationOpts: { numItems: 10, cursor: null } });
      const texts = page.page.map((message) => message.body);
      return texts.includes(answer) && texts;
    },
    30000,
    "the answer to reach the friend",
  );
  assert.ok(bodies.indexOf(answer) < bodies.indexOf(greeting), "newest first: the answer comes before the greeting");
  await screenshot("chat-floating.png");

  // With the panel open the window keeps the player's presence alive; the friend sees them online.
  await session.waitUntil(script(`document.querySelector('button[aria-label="Chat"]').click(); return true;`), 5000, "opening the panel");
  await waitFor(
    async () => (await friend.query("friends:listFriends", {})).find((entry) => entry._id === player._id)?.presenceStatus === "online",
    30000,
    "the player to show online to the friend",
  );
});
