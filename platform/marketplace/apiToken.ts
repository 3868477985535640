// The marketplace service's bearer token: one fixed HS256 JWT per platform, made with the platform's
// secret at first start and built into the UI. The claims are chosen so that the token is 144
// characters long, the length the desktop client's settings expect.
import { jwtVerify, SignJWT } from "jose";

export const MARKETPLACE_TOKEN_SUBJECT = "talvo-desktop";
export const MARKETPLACE_TOKEN_AUDIENCE = "marketplace-api";

const keyOf = (secret: string) => new TextEncoder().encode(secret);

export function signMarketplaceToken(secret: string): Promise<string> {
  return new SignJWT({})
    .setProtectedHeader({ alg: "HS256", typ: "JWT" })
    .setSubject(MARKETPLACE_TOKEN_SUBJECT)
    .setAudience(MARKETPLACE_TOKEN_AUDIENCE)
    .sign(keyOf(secret));
}

/** Answers whether `token` is a token this platform signed; only HS256 is accepted (no "none"). */
export function createMarketplaceTokenCheck(secret: string) {
  const key = keyOf(secret);
  return async function isValidToken(token: string | undefined): Promise<boolean> {
    if (!token) return false;
    try {
      await jwtVerify(token, key, {
        algorithms: ["HS256"],
        subject: MARKETPLACE_TOKEN_SUBJECT,
        audience: MARKETPLACE_TOKEN_AUDIENCE,
      });
      return true;
    } catch {
      return false;
    }
  };
}
