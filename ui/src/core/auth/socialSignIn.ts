// Sign-in with Google or Apple: through the system browser and a deep link inside the host, by
// redirecting the page in a browser.
import { authClient, type AuthClient } from "./authClient";
import { clearPendingSocialSignIn, markSocialSignInStarted } from "./pendingSocialSignIn";

export type SocialProvider = "google" | "apple";

export const SOCIAL_PROVIDER_NAMES: Record<SocialProvider, string> = { google: "Google", apple: "Apple" };

/** Where a browser comes back after the provider: this page, marked as a social callback. */
export function browserCallbackUrl(pageUrl: string): string {
  const url = new URL(pageUrl);
  url.searchParams.set("social", "callback");
  url.searchParams.delete("auth");
  url.searchParams.delete("next");
  return url.toString();
}

/** The hand-back page of the authentication site that returns the token through "talvo://oauth-callback". */
export function desktopCallbackUrl(authBaseUrl: string): string {
  return `${authBaseUrl.replace(/\/+$/, "")}/oauth/desktop-complete`;
}

interface SocialStart {
  provider: SocialProvider;
  inHost: boolean;
  authBaseUrl: string;
  openExternal?: (url: string) => Promise<void> | void;
  client?: AuthClient;
}

export async function startSocialSignIn({ provider, inHost, authBaseUrl, openExternal, client = authClient }: SocialStart) {
  if (inHost) {
    if (!openExternal) throw new Error("Desktop social sign-in requires an openExternal handler");
    const callbackURL = desktopCallbackUrl(authBaseUrl);
    const { data, error } = await client.signIn.social({
      provider,
      callbackURL,
      newUserCallbackURL: callbackURL,
      errorCallbackURL: callbackURL,
      disableRedirect: true,
    });
    if (error) throw new Error(error.message || "Could not start social sign-in");
    if (!data?.url) throw new Error("Could not start social sign-in");
    // Marked before the browser opens: the link may come back before the opener answers.
    markSocialSignInStarted();
    try {
      await openExternal(data.url);
    } catch (error) {
      clearPendingSocialSignIn();
      throw error;
    }
    return;
  }
  // The client library redirects the page to the provider on success.
  const { error } = await client.signIn.social({ provider, callbackURL: browserCallbackUrl(window.location.href) });
  if (error) throw new Error(error.message || `Failed to sign in with ${SOCIAL_PROVIDER_NAMES[provider]}`);
}

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/**
 * After the provider sent the browser back (`?social=callback`): asks for the session up to 20 times,
 * 150 ms apart, until it carries a token; then drops the marker from the address. The cross-domain
 * plugin's one-time token (`ott`), when present, is exchanged for the session first.
 */
export async function finishBrowserSocialSignIn(client: AuthClient = authClient): Promise<string | null> {
  const url = new URL(window.location.href);
  if (url.searchParams.get("social") !== "callback") return null;
  const oneTimeToken = url.searchParams.get("ott");
  if (oneTimeToken) {
    await client.crossDomain.oneTimeToken.verify({ token: oneTimeToken }).catch(() => undefined);
  }
  let token: string | null = null;
  for (let attempt = 0; attempt < 20 && !token; attempt += 1) {
    if (attempt > 0) await sleep(150);
    const { data } = await client.getSession().catch(() => ({ data: null }));
    token = data?.session?.token ?? null;
  }
  const cleaned = new URL(window.location.href);
  cleaned.searchParams.delete("social");
  cleaned.searchParams.delete("ott");
  window.history.replaceState(window.history.state, "", cleaned.toString());
  return token;
}
