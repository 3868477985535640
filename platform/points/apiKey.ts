import { jwtVerify } from "jose";
import { POINTS_API_KEY_SUBJECT } from "../shared/secrets.ts";

/** Strips an optional "Bearer " prefix: the clients send some tokens with it and some without. */
export function bearerValue(header: string | string[] | undefined): string | undefined {
  const value = Array.isArray(header) ? header[0] : header;
  if (!value) return undefined;
  const token = value.replace(/^Bearer\s+/i, "").trim();
  return token || undefined;
}

/** The desktop client's API key is an HS256 JWT signed with the service's secret. */
export function createApiKeyCheck(jwtSecret: string) {
  const key = new TextEncoder().encode(jwtSecret);
  return async function isValidApiKey(token: string | undefined): Promise<boolean> {
    if (!token) return false;
    try {
      await jwtVerify(token, key, { algorithms: ["HS256"], subject: POINTS_API_KEY_SUBJECT });
      return true;
    } catch {
      return false;
    }
  };
}
