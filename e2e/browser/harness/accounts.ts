// Accounts made straight through the authentication service, for tests that start signed in.
import { waitForCode } from "./outbox.ts";

let counter = 0;

/** A fresh address per call, unique across runs that share a platform. */
export function uniqueEmail(label: string): string {
  counter += 1;
  return `${label}-${Date.now().toString(36)}-${counter}@example.test`;
}

async function post(siteUrl: string, origin: string, route: string, body: object) {
  const response = await fetch(`${siteUrl}/api/auth${route}`, {
    method: "POST",
    headers: { "content-type": "application/json", origin },
    body: JSON.stringify(body),
  });
  const text = await response.text();
  if (!response.ok) throw new Error(`${route} answered ${response.status}: ${text}`);
  return JSON.parse(text) as Record<string, unknown>;
}

/** Signs up and verifies an account; answers its session token. */
export async function createVerifiedAccount(
  siteUrl: string,
  origin: string,
  account: { email: string; password: string; name: string },
): Promise<string> {
  await post(siteUrl, origin, "/sign-up/email", account);
  const otp = await waitForCode(siteUrl, account.email, "email-verification");
  const verified = await post(siteUrl, origin, "/email-otp/verify-email", { email: account.email, otp });
  if (typeof verified.token !== "string") throw new Error("verification answered no session token");
  return verified.token;
}

/** Signs in with e-mail and password (the demo accounts' passwords are in the platform's data folder). */
export async function passwordSessionToken(siteUrl: string, origin: string, email: string, password: string): Promise<string> {
  const signedIn = await post(siteUrl, origin, "/sign-in/email", { email, password });
  if (typeof signedIn.token !== "string") throw new Error(`sign-in of ${email} answered no session token`);
  return signedIn.token;
}

/** A 1×1 PNG: a thumbnail or screenshot wherever a test only needs a valid picture. */
export const ONE_PIXEL_PNG = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==",
  "base64",
);
