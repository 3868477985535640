// Deep links ("talvo:" addresses) that start the app or arrive later (inside the host only).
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
    storeHostSessionToken(sessionToken);
    window.dispatchEvent(new CustomEvent<SocialAuthDetail>(SOCIAL_AUTH_EVENT, { detail: { sessionToken } }));
    return;
  }
  console.info("[deeplink] received", url.hostname, Object.fromEntries(url.searchParams));
}

/** Handles the addresses that started the app, then every address that arrives later, in order. */
export async function startDeepLinkIntake(): Promise<void> {
  const current = await invokeCommand<string[] | null>("plugin:deep-link|get_current");
  for (const address of current ?? []) handleDeepLink(address);
  await listenHostEvent<string[]>("deep-link://new-url", ({ payload }) => {
    for (const address of payload ?? []) handleDeepLink(address);
  });
}
