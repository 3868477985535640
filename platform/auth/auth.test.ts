import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import Database from "better-sqlite3";
import { createRemoteJWKSet, jwtVerify } from "jose";
import { recordingSink, startTestSite, UI_ORIGIN, type TestSite } from "../site/testing.ts";
import { ensureDemoAccounts } from "./demoAccounts.ts";
import { Outbox } from "./mailer.ts";
import { hashSessionToken } from "./sync.ts";

let site: TestSite;
let recorder: ReturnType<typeof recordingSink>;

before(async () => {
  site = await startTestSite();
  recorder = recordingSink();
  site.auth.connect(recorder.sink);
});
after(() => site.close());

type Answer = { status: number; body: any };

async function call(method: "GET" | "POST", route: string, body?: object, headers: Record<string, string> = {}): Promise<Answer> {
  const response = await fetch(`${site.url}/api/auth${route}`, {
    method,
    headers: { origin: UI_ORIGIN, ...(body ? { "content-type": "application/json" } : {}), ...headers },
    body: body ? JSON.stringify(body) : undefined,
  });
  const text = await response.text();
  return { status: response.status, body: text ? JSON.parse(text) : null };
}
const post = (route: string, body: object, headers?: Record<string, string>) => call("POST", route, body, headers);
const bearer = (token: string) => ({ authorization: `Bearer ${token}` });

/** The newest code mailed to an address, read the way a developer would: from the outbox endpoint. */
async function latestCode(email: string, kind: string): Promise<string> {
  const response = await fetch(`${site.url}/dev/outbox?to=${encodeURIComponent(email)}`, {
    headers: { authorization: `Bearer ${site.outboxToken}` },
  });
  const mails = (await response.json()) as { kind: string; code?: string }[];
  const mail = mails.findLast((entry) => entry.kind === kind);
  assert.ok(mail?.code, `no ${kind} mail for ${email}`);
  return mail.code;
}

async function signUpVerified(email: string, password: string): Promise<string> {
  assert.equal((await post("/sign-up/email", { email, password, name: "Test User" })).status, 200);
  const verified = await post("/email-otp/verify-email", { email, otp: await latestCode(email, "email-verification") });
  assert.equal(verified.status, 200);
  return verified.body.token;
}

describe("authentication", () => {
  test("end to end: sign up, code from the outbox, verify, sign in, token exchange", async () => {
    const email = "casey@example.test";
    const signUp = await post("/sign-up/email", { email, password: "correct horse", name: "Casey" });
    assert.equal(signUp.status, 200);
    assert.equal(signUp.body.token, null, "no session before the address is verified");

    const early = await post("/sign-in/email", { email, password: "correct horse" });
    assert.equal(early.status, 403);
    assert.equal(early.body.code, "EMAIL_NOT_VERIFIED");

    const verified = await post("/email-otp/verify-email", { email, otp: await latestCode(email, "email-verification") });
    assert.equal(verified.status, 200);
    assert.equal(typeof verified.body.token, "string", "verification signs the user in");

    const signIn = await post("/sign-in/email", { email, password: "correct horse" });
    assert.equal(signIn.status, 200);
    const sessionToken: string = signIn.body.token;
    const userId: string = signIn.body.user.id;

    const exchange = await call("GET", "/convex/token", undefined, bearer(sessionToken));
    assert.equal(exchange.status, 200);
    const { payload } = await jwtVerify(exchange.body.token, createRemoteJWKSet(new URL(`${site.url}/api/auth/convex/jwks`)), {
      issuer: site.url,
      audience: "convex",
    });
    assert.equal(payload.sub, userId);
    assert.ok(payload.exp! - payload.iat! <= 15 * 60);

    const bad = await call("GET", "/convex/token", undefined, bearer("not-a-session"));
    assert.equal(bad.status, 401);

    const profile = recorder.of("userChanged").filter((change) => change.authUserId === userId).at(-1);
    assert.deepEqual(profile, { authUserId: userId, email, name: "Casey", emailVerified: true, role: "user" });
    assert.ok(
      recorder.of("sessionChanged").some((change) => change.tokenHash === hashSessionToken(sessionToken) && change.authUserId === userId),
      "the backend learns the session by its hash",
    );
  });

  test("an e-mail code sign-in never deletes the password of an unverified account", async () => {
    const email = "pat@example.test";
    await post("/sign-up/email", { email, password: "pat's password", name: "Pat" });
    assert.equal((await post("/email-otp/send-verification-otp", { email, type: "sign-in" })).status, 200);
    const code = await latestCode(email, "sign-in");

    const wrong = await post("/sign-in/email-otp", { email, otp: code === "000000" ? "111111" : "000000" });
    assert.equal(wrong.body.code, "INVALID_OTP", "without the right code the answer reveals nothing");

    const refused = await post("/sign-in/email-otp", { email, otp: code });
    assert.equal(refused.status, 403);
    assert.equal(refused.body.code, "EMAIL_NOT_VERIFIED");

    const context = await site.auth.auth.$context;
    const found = await context.internalAdapter.findUserByEmail(email, { includeAccounts: true });
    assert.ok(found?.accounts.some((account) => account.providerId === "credential"), "the password account is kept");

    assert.equal((await post("/email-otp/verify-email", { email, otp: await latestCode(email, "email-verification") })).status, 200);
    assert.equal((await post("/sign-in/email", { email, password: "pat's password" })).status, 200);
  });

  test("signing up again with a taken address looks like a new sign-up and mails the owner", async () => {
    const pending = "jo@example.test";
    await post("/sign-up/email", { email: pending, password: "jo password", name: "Jo" });
    const firstCode = await latestCode(pending, "email-verification");
    const again = await post("/sign-up/email", { email: pending, password: "jo password", name: "Jo" });
    assert.equal(again.status, 200);
    assert.equal(again.body.user.role, "user", "the answer has the shape of a real account");
    const secondCode = await latestCode(pending, "email-verification");
    assert.equal(site.outbox.list(pending).filter((mail) => mail.kind === "email-verification").length, 2);
    assert.equal((await post("/email-otp/verify-email", { email: pending, otp: secondCode })).status, 200, `new code replaces ${firstCode}`);

    await post("/sign-up/email", { email: pending, password: "someone else", name: "Mallory" });
    assert.equal(site.outbox.list(pending).at(-1)!.kind, "account-exists");
    assert.equal((await post("/sign-in/email", { email: pending, password: "jo password" })).status, 200, "the password is unchanged");
  });

  test("password reset: the backend receives the mailed code with the reset token; other sessions end", async () => {
    const email = "robin@example.test";
    const oldSession = await signUpVerified(email, "first password");

    assert.equal((await post("/request-password-reset", { email })).status, 200);
    const issued = recorder.of("passwordResetIssued").at(-1)!;
    assert.equal(issued.email, email);
    assert.equal(issued.otp, await latestCode(email, "password-reset"), "the mailed code is the one the backend checks");
    const stored = new Database(path.join(site.dataDir, "auth.sqlite"), { readonly: true });
    const identifiers = stored.prepare("SELECT identifier, value FROM verification").all() as { identifier: string; value: string }[];
    stored.close();
    assert.ok(identifiers.length > 0);
    assert.ok(!identifiers.some((row) => row.identifier.includes(issued.token as string)), "the reset token is kept only as a hash");

    const reset = await post("/reset-password", { newPassword: "second password", token: issued.token as string });
    assert.equal(reset.status, 200);
    assert.equal((await post("/sign-in/email", { email, password: "first password" })).status, 401);
    assert.equal((await post("/sign-in/email", { email, password: "second password" })).status, 200);
    assert.equal((await call("GET", "/convex/token", undefined, bearer(oldSession))).status, 401);
    assert.ok(recorder.of("sessionEnded").some((change) => change.tokenHash === hashSessionToken(oldSession)));

    const unknown = await post("/request-password-reset", { email: "nobody@example.test" });
    assert.equal(unknown.status, 200, "unknown addresses look the same to the caller");
  });

  test("change password with revokeOtherSessions signs the other sessions out", async () => {
    const email = "sam@example.test";
    const first = await signUpVerified(email, "sam password 1");
    const second = (await post("/sign-in/email", { email, password: "sam password 1" })).body.token as string;

    const changed = await post(
      "/change-password",
      { currentPassword: "sam password 1", newPassword: "sam password 2", revokeOtherSessions: true },
      bearer(second),
    );
    assert.equal(changed.status, 200);
    assert.equal((await call("GET", "/convex/token", undefined, bearer(first))).status, 401);
    assert.ok(recorder.of("sessionEnded").some((change) => change.tokenHash === hashSessionToken(first)));
    assert.equal((await post("/sign-in/email", { email, password: "sam password 2" })).status, 200);
  });

  test("sign-out ends the session", async () => {
    const token = await signUpVerified("lee@example.test", "lee password");
    assert.equal((await post("/sign-out", {}, bearer(token))).status, 200);
    assert.equal((await call("GET", "/convex/token", undefined, bearer(token))).status, 401);
  });

  test("social sign-in without credentials answers a clear error", async () => {
    const answer = await post("/sign-in/social", { provider: "google", callbackURL: `${site.url}/oauth/desktop-complete`, disableRedirect: true });
    assert.equal(answer.status, 400);
    assert.equal(answer.body.code, "PROVIDER_NOT_CONFIGURED");
    assert.match(answer.body.message, /Google.*GOOGLE_CLIENT_ID/);
  });

  test("the desktop hand-back page trades a one-time token for the deep link, once", async () => {
    const sessionToken = await signUpVerified("ash@example.test", "ash password");
    const context = await site.auth.auth.$context;
    await context.internalAdapter.createVerificationValue({
      identifier: "one-time-token:ott-for-ash",
      value: sessionToken,
      expiresAt: new Date(Date.now() + 60_000),
    });
    const page = await fetch(`${site.url}/oauth/desktop-complete?ott=ott-for-ash`);
    assert.equal(page.status, 200);
    assert.ok((await page.text()).includes(`talvo://oauth-callback?sessionToken=${encodeURIComponent(sessionToken)}`));
    assert.equal((await fetch(`${site.url}/oauth/desktop-complete?ott=ott-for-ash`)).status, 400, "a one-time token works once");
    const denied = await fetch(`${site.url}/oauth/desktop-complete?error=access_denied`);
    assert.equal(denied.status, 400);
    assert.match(await denied.text(), /access_denied/);
  });

  test("demo accounts are made once, verified, with roles and passwords only in a private file", async () => {
    const logged: string[] = [];
    const first = await ensureDemoAccounts(site.auth, site.dataDir, (line) => logged.push(line));
    assert.deepEqual(first.map((account) => account.role), ["user", "developer", "admin"]);
    const file = path.join(site.dataDir, "demo-accounts.txt");
    assert.equal(fs.statSync(file).mode & 0o777, 0o600);
    const lines = fs.readFileSync(file, "utf8").split("\n").filter((line) => line && !line.startsWith("#"));
    assert.equal(lines.length, 3);
    for (const line of lines) {
      const password = line.split("\t")[1];
      assert.ok(!logged.some((entry) => entry.includes(password)), "a log that may go to a file never holds a password");
    }
    assert.match(logged.join("\n"), /demo-accounts\.txt/, "the log says where the passwords are");

    for (const line of lines) {
      const [email, password, role] = line.split("\t");
      const signIn = await post("/sign-in/email", { email, password });
      assert.equal(signIn.status, 200, `${email} signs in with the generated password`);
      assert.equal(signIn.body.user.role, role);
    }
    assert.ok(recorder.of("userChanged").some((change) => change.email === "admin@talvo.test" && change.role === "admin"));

    const again = await ensureDemoAccounts(site.auth, site.dataDir, () => {});
    assert.deepEqual(again.map((account) => account.userId), first.map((account) => account.userId));
    assert.equal(fs.readFileSync(file, "utf8").split("\n").filter((line) => line && !line.startsWith("#")).length, 3);
  });

  test("a replay tells a fresh backend every user and exactly the live sessions", async () => {
    const token = await signUpVerified("kim@example.test", "kim password");
    const replay = recordingSink();
    await site.auth.replayTo(replay.sink);
    const users = replay.of("userChanged");
    assert.ok(users.some((user) => user.email === "kim@example.test" && user.emailVerified === true));
    assert.equal(replay.of("userSessionsCleared").length, users.length);
    const hashes = replay.of("sessionChanged").map((session) => session.tokenHash);
    assert.ok(hashes.includes(hashSessionToken(token)));
    assert.equal(new Set(hashes).size, hashes.length);
  });
});

test("the outbox notes mails in the log, with the code only when the log is the starter's console", async () => {
  const mail = { to: "Note@Example.test", subject: "Your sign-in code", text: "Code 246810", kind: "sign-in", code: "246810" };
  for (const showCodes of [false, true]) {
    const logged: string[] = [];
    await new Outbox((line) => logged.push(line), { showCodes }).send(mail);
    assert.equal(logged.length, 1);
    assert.equal(logged[0].includes("246810"), showCodes, logged[0]);
  }
});
