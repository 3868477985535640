// The access tokens a Convex deployment accepts: those of the auth service on the site origin
// (`CONVEX_SITE_URL`), signed RS256 with the keys it serves at /api/auth/convex/jwks, for the
// audience "convex". The local engine is handed the same three settings when the platform starts.
import type { AuthConfig } from "convex/server";

const siteUrl = process.env.CONVEX_SITE_URL;

export default {
  providers: [
    {
      type: "customJwt",
      applicationID: "convex",
      issuer: siteUrl!,
      jwks: `${siteUrl}/api/auth/convex/jwks`,
      algorithm: "RS256",
    },
  ],
} satisfies AuthConfig;
