// Exchanges the session token for a short-lived access token that the backend accepts.
import { backendSiteUrl } from "../config/endpoints";
import { hostFetch } from "../host/hostFetch";
import { isNativeHost } from "../host/nativeHost";

/** The access token, or null for any failure: the backend client then simply stays signed out. */
export async function exchangeAccessToken(sessionToken: string, siteUrl: string = backendSiteUrl): Promise<string | null> {
  const fetcher = isNativeHost() ? hostFetch : fetch;
  try {
    const response = await fetcher(`${siteUrl.replace(/\/+$/, "")}/api/auth/convex/token`, {
      method: "GET",
      headers: { Authorization: `Bearer ${sessionToken}` },
    });
    if (!response.ok) return null;
    const body = (await response.json()) as { token?: unknown } | null;
    return typeof body?.token === "string" ? body.token : null;
  } catch {
    return null;
  }
}
