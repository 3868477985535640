// Deep links ("talvo:" addresses) that start the app or arrive later (inside the host only).
import { takePendingSocialSignIn } from "../auth/pendingSocialSignIn";
import { storeHostSessionToken } from "../session/sessionToken";
import { invokeCommand, listenHostEvent } from "./nativeHost";

export const SOCIAL_AUTH_EVENT = "talvo-social-auth";

export interface SocialAuthDetail {
  sessionToken: string;
}

export function handleDeepLink(address: string): void {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    console.warn("[deeplink] unparseable url", address);
    return;
  }
  if (url.protocol !== "talvo:") return;
  if (url.hostname === "oauth-callback") {
    const sessionToken = url.searchParams.get("sessionToken");
    if (!sessionToken) return;
    if (!takePendingSocialSignIn()) {
      console.warn("[deeplink] oauth-callback refused: no social sign-in started in this program is waiting for it");
      return;
    }
    storeHostSessionToken(sessionToken);
    window.dispatchEvent(new CustomEvent<SocialAuthDetail>(SOCIAL_AUTH_EVENT, { detail: { sessionToken } }));
    return;
  }
  console.info("[deeplink] received", url.hostname, Object.fromEntries(url.searchParams));
}

// The host answers the starting links (or those of the latest later launch) again at every page load;
// each link is handled once per program run (session storage lasts as long as the window), so a
// reload cannot replay one.
const HANDLED_LINKS_KEY = "oru_handled_links";

function takeUnhandledLinks(links: string[]): string[] {
  try {
    const handled: unknown = JSON.parse(window.sessionStorage.getItem(HANDLED_LINKS_KEY) ?? "[]");
    const seen = new Set(Array.isArray(handled) ? handled : []);
    const fresh = links.filter((link) => !seen.has(link));
    window.sessionStorage.setItem(HANDLED_LINKS_KEY, JSON.stringify([...seen, ...fresh]));
    return fresh;
  } catch {
    return links;
  }
}

/** Handles the addresses that started the app, then every address that arrives later, in order. */
export async function startDeepLinkIntake(): Promise<void> {
  const current = await invokeCommand<string[] | null>("plugin:deep-link|get_current");
  for (const address of takeUnhandledLinks(current ?? [])) handleDeepLink(address);
  await listenHostEvent<string[]>("deep-link://new-url", ({ payload }) => {
    for (const address of takeUnhandledLinks(payload ?? [])) handleDeepLink(address);
  });
}
