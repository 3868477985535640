// Verifies the access tokens clients authenticate with (RS256 JWTs from the
// auth service) and turns their claims into `ctx.auth.getUserIdentity()`.
import { createRemoteJWKSet, errors, jwtVerify, type JWTPayload } from "jose";
import type { JSONValue } from "convex/values";
import type { UserIdentity } from "../runtime/executionContext.ts";

export interface AuthConfig {
  issuer: string;
  jwksUrl: string;
  audience: string;
}

export interface VerifiedToken {
  identity: UserIdentity;
  /** Milliseconds since the epoch; null when the token never expires. */
  expiresAt: number | null;
}

export class AuthFailure extends Error {}

// Standard OpenID Connect claims and their names in a Convex identity.
const CLAIM_NAMES: Record<string, string> = {
  name: "name",
  given_name: "givenName",
  family_name: "familyName",
  nickname: "nickname",
  preferred_username: "preferredUsername",
  profile: "profileUrl",
  picture: "pictureUrl",
  email: "email",
  email_verified: "emailVerified",
  gender: "gender",
  birthdate: "birthday",
  zoneinfo: "timezone",
  locale: "language",
  phone_number: "phoneNumber",
  phone_number_verified: "phoneNumberVerified",
  address: "address",
  updated_at: "updatedAt",
};
const REGISTERED_CLAIMS = new Set(["iss", "sub", "aud", "exp", "nbf", "iat", "jti"]);

export function identityFromClaims(payload: JWTPayload): UserIdentity {
  const issuer = payload.iss!;
  const subject = payload.sub!;
  const identity: Record<string, JSONValue> = {};
  for (const [claim, value] of Object.entries(payload)) {
    if (REGISTERED_CLAIMS.has(claim) || value === undefined) continue;
    identity[CLAIM_NAMES[claim] ?? claim] = value as JSONValue;
  }
  return { ...identity, subject, issuer, tokenIdentifier: `${issuer}|${subject}` };
}

export class TokenVerifier {
  private readonly keys: ReturnType<typeof createRemoteJWKSet>;

  constructor(private readonly config: AuthConfig) {
    // The keys are fetched once and cached; a busy auth service (a crowd signing in at once) may take
    // longer than jose's 5 s default to answer that first fetch, which would refuse every token.
    this.keys = createRemoteJWKSet(new URL(config.jwksUrl), { timeoutDuration: 30_000 });
  }

  async verify(token: string): Promise<VerifiedToken> {
    let payload: JWTPayload;
    try {
      ({ payload } = await jwtVerify(token, this.keys, {
        issuer: this.config.issuer,
        audience: this.config.audience,
        requiredClaims: ["sub"],
      }));
    } catch (error) {
      if (error instanceof errors.JWTExpired) throw new AuthFailure("Token expired");
      throw new AuthFailure(`Could not verify the access token: ${(error as Error).message}`);
    }
    return {
      identity: identityFromClaims(payload),
      expiresAt: payload.exp === undefined ? null : payload.exp * 1000,
    };
  }
}
