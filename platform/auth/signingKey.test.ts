import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { createLocalJWKSet, jwtVerify } from "jose";
import { startTestSite, UI_ORIGIN, type TestSite } from "../site/testing.ts";

let site: TestSite;
before(async () => {
  site = await startTestSite();
});
after(() => site.close());

async function authCall(route: string, init: { body?: object; headers?: Record<string, string> } = {}) {
  const response = await fetch(`${site.url}/api/auth${route}`, {
    method: init.body ? "POST" : "GET",
    headers: { origin: UI_ORIGIN, ...(init.body ? { "content-type": "application/json" } : {}), ...init.headers },
    body: init.body ? JSON.stringify(init.body) : undefined,
  });
  assert.equal(response.status, 200, `${route}: ${await response.clone().text()}`);
  return (await response.json()) as any;
}

async function verifiedSession(email: string): Promise<string> {
  await authCall("/sign-up/email", { body: { email, password: "a long enough password", name: "Key Tester" } });
  const mails = await fetch(`${site.url}/dev/outbox?to=${encodeURIComponent(email)}`, {
    headers: { authorization: `Bearer ${site.outboxToken}` },
  }).then((response) => response.json() as Promise<{ code?: string }[]>);
  const verified = await authCall("/email-otp/verify-email", { body: { email, otp: mails.at(-1)?.code } });
  return verified.token;
}

// A backend reads the key set once and keeps it: tokens signed with a key made after that read are
// refused. The first token exchanges on a fresh service, all at once, must therefore share one key.
test("the first token exchanges at once on a fresh service are all signed with one key", async () => {
  const sessions = await Promise.all(["ka@example.test", "kb@example.test", "kc@example.test"].map(verifiedSession));
  const tokens = await Promise.all(
    sessions.map(async (session) => (await authCall("/convex/token", { headers: { authorization: `Bearer ${session}` } })).token as string),
  );
  const keySet = await authCall("/convex/jwks");
  assert.equal(keySet.keys.length, 1);
  for (const token of tokens) await jwtVerify(token, createLocalJWKSet(keySet), { issuer: site.url, audience: "convex" });
});
