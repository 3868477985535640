import assert from "node:assert/strict";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ConvexHttpClient } from "convex/browser";
import { startBackend, type Backend } from "../server/index.ts";
import { platformDir } from "../shared/config.ts";
import { freePort, startTestSite, UI_ORIGIN, type TestSite } from "../site/testing.ts";
import { backendSink } from "./sync.ts";

// The auth service against the real engine and backend modules: what the UI does after signing in.
let site: TestSite;
let backend: Backend;

before(async () => {
  site = await startTestSite();
  backend = await startBackend({
    port: await freePort(),
    dataDir: site.dataDir,
    convexDir: path.join(platformDir, "convex"),
    env: { CONVEX_SITE_URL: site.url, CONTENT_STORE_SECRET: "test-content-key" },
    auth: { issuer: site.url, jwksUrl: `${site.url}/api/auth/convex/jwks`, audience: "convex" },
  });
  site.auth.connect(backendSink(backend));
});
after(async () => {
  await backend.close();
  await site.close();
});

async function post(route: string, body: object, headers: Record<string, string> = {}) {
  const response = await fetch(`${site.url}/api/auth${route}`, {
    method: "POST",
    headers: { origin: UI_ORIGIN, "content-type": "application/json", ...headers },
    body: JSON.stringify(body),
  });
  return { status: response.status, body: (await response.json()) as any };
}
const latestCode = (email: string, kind: string) => site.outbox.list(email).findLast((mail) => mail.kind === kind)!.code!;
const sessionUser = (sessionToken: string) => backend.runQuery("users:getSessionUser", { sessionToken }) as Promise<any>;

describe("auth service and backend", () => {
  test("sign up, verify, users.getSessionUser, an access token the backend accepts, sign-out", async () => {
    const email = "morgan@example.test";
    await post("/sign-up/email", { email, password: "morgan password", name: "Morgan" });
    const verified = await post("/email-otp/verify-email", { email, otp: latestCode(email, "email-verification") });
    const sessionToken: string = verified.body.token;

    const user = await sessionUser(sessionToken);
    assert.equal(user.email, email);
    assert.equal(user.betterAuthUserId, verified.body.user.id);
    assert.equal(user.profile.role, "user");

    const exchange = await fetch(`${site.url}/api/auth/convex/token`, { headers: { authorization: `Bearer ${sessionToken}` } });
    const client = new ConvexHttpClient(backend.url);
    client.setAuth(((await exchange.json()) as { token: string }).token);
    const me = (await client.query("users:getMe" as never, {} as never)) as { email: string };
    assert.equal(me.email, email);

    await post("/sign-out", {}, { authorization: `Bearer ${sessionToken}` });
    assert.equal(await sessionUser(sessionToken), null, "a signed-out token no longer loads a session");
  });

  test("forgot password: mailed code → passwordResets.verifyAndGetToken → reset-password", async () => {
    const email = "quinn@example.test";
    await post("/sign-up/email", { email, password: "quinn password", name: "Quinn" });
    await post("/email-otp/verify-email", { email, otp: latestCode(email, "email-verification") });

    await post("/request-password-reset", { email });
    const { token } = (await backend.runMutation("passwordResets:verifyAndGetToken", {
      email,
      otp: latestCode(email, "password-reset"),
    })) as { token: string };
    assert.equal((await post("/reset-password", { token, newPassword: "quinn's new one" })).status, 200);
    assert.equal((await post("/sign-in/email", { email, password: "quinn's new one" })).status, 200);
  });
});
