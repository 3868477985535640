// Page scripts for driving the launcher's screens through the WebDriver session: find controls by
// what they show, click them, type into fields the way the browser would.
import assert from "node:assert/strict";

/** Defines helpers on `window.__t` once per page load; every script below starts with it. */
const HELPERS = `
  window.__t ??= {
    visible: (element) => !!element && element.getClientRects().length > 0,
    buttons: (root = document) => [...root.querySelectorAll("button, a")].filter((e) => window.__t.visible(e)),
    byText: (text, root) => window.__t.buttons(root).find((e) => e.textContent.replace(/\\s+/g, " ").trim() === text),
    startingWith: (text, root) => window.__t.buttons(root).find((e) => e.textContent.replace(/\\s+/g, " ").trim().startsWith(text)),
    byLabel: (label, root = document) => [...root.querySelectorAll("[aria-label]")].find((e) => e.getAttribute("aria-label") === label && window.__t.visible(e)),
    // React reads the value through the element's own setter (input or text area), then the event.
    type: (element, value) => {
      const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(element), "value").set;
      setter.call(element, value);
      element.dispatchEvent(new Event("input", { bubbles: true }));
    },
  };
`;

export const script = (body) => `${HELPERS}\n${body}`;

/** Clicks the enabled button or link whose text is exactly `text` (or starts with it); true when found. */
export const clickText = (text, { prefix = false, within = "document" } = {}) =>
  script(`
    const root = ${within === "document" ? "document" : `document.querySelector(${JSON.stringify(within)})`};
    const target = window.__t.${prefix ? "startingWith" : "byText"}(${JSON.stringify(text)}, root ?? undefined);
    if (!target || target.disabled) return false;
    target.click();
    return true;
  `);

export const hasText = (text) => script(`return document.body.innerText.includes(${JSON.stringify(text)});`);

/** The text of the game page's action area, or null while it is not shown. */
export const actionText = script(`
  const area = document.querySelector('[data-testid="game-action"]');
  return area ? area.innerText.replace(/\\s+/g, " ").trim() : null;
`);

/** The library list row of a game as column → text. */
export const libraryRow = (slug) =>
  script(`
    const row = document.querySelector('[data-testid="library-row"][data-slug=${JSON.stringify(slug)}]');
    if (!row) return null;
    const cells = Object.fromEntries([...row.querySelectorAll("[data-column]")].map((cell) => [cell.dataset.column, cell.innerText.trim()]));
    return { ...cells, action: row.querySelector('[role="cell"]:last-child').innerText.replace(/\\s+/g, " ").trim() };
  `);

/**
 * The header's account area once the session is settled: "signed-in" or "signed-out"; null while a
 * kept session is still being restored (the area then offers nothing to press).
 */
export const accountState = script(`
  const state = document.querySelector('[data-testid="account-area"]')?.dataset.state;
  return state === "signed-in" || state === "signed-out" ? state : null;
`);

/** Waits until the page knows whether a user is signed in, and answers which. */
export const settledAccount = (session, what = "the session to settle") => session.waitUntil(accountState, 30000, what);

/** Signs in through the header's "Sign In" and the Auth dialog; the page must be settled as signed out. */
export async function signInThroughDialog(session, { email, password }) {
  assert.equal(await settledAccount(session), "signed-out", "signing in needs a signed-out page");
  // Opens the dialog, pressing "Sign In" again should a redirect of the page close it at once.
  await session.waitUntil(
    script(`
      if (document.querySelector('input[placeholder="Email address"]')) return true;
      const button = window.__t.byText("Sign In", document.querySelector('[data-testid="account-area"]') ?? undefined);
      if (button && !button.disabled && (window.__signInPressedAt ?? 0) < Date.now() - 2000) {
        window.__signInPressedAt = Date.now();
        button.click();
      }
      return false;
    `),
    60000,
    "the sign-in form",
  );
  await session.evaluate(
    script(`
      window.__t.type(document.querySelector('input[placeholder="Email address"]'), ${JSON.stringify(email)});
      window.__t.type(document.querySelector('input[placeholder="Password"]'), ${JSON.stringify(password)});
    `),
  );
  await session.waitUntil(clickText("Sign in"), 30000, "the sign-in button");
  await session.waitUntil(script(`return !document.querySelector('input[placeholder="Password"]');`), 20000, "the sign-in to finish");
}
