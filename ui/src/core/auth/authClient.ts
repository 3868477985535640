import { convexClient, crossDomainClient } from "@convex-dev/better-auth/client/plugins";
import { createAuthClient } from "better-auth/client";
import { emailOTPClient } from "better-auth/client/plugins";
import { backendSiteUrl } from "../config/endpoints";

/** The authentication service's client, on the backend's HTTP endpoint. */
export const authClient = createAuthClient({
  baseURL: backendSiteUrl,
  plugins: [convexClient(), crossDomainClient(), emailOTPClient()],
});

export type AuthClient = typeof authClient;

/** Request options that act on the given session instead of the client's own stored one. */
export function withSession(sessionToken: string | null | undefined) {
  return sessionToken ? { headers: { Authorization: `Bearer ${sessionToken}` } } : undefined;
}
