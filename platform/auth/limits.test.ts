// Guessers against sign-in, e-mail-code sign-in and password reset, sent the way a script would:
// no Origin or other browser header, and a different made-up X-Forwarded-For on every request.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { rawRequest } from "../shared/http/rawRequest.ts";
import { startTestSite, UI_ORIGIN, type TestSite } from "../site/testing.ts";

let site: TestSite;
before(async () => (site = await startTestSite()));
after(() => site.close());

let request = 0;
/** A plain HTTP request as curl would send it: no Origin, no browser headers. */
async function scripted(route: string, body: object, siteUrl = site.url): Promise<{ status: number; code?: string }> {
  request += 1;
  const answer = await rawRequest(`${siteUrl}/api/auth${route}`, {
    method: "POST",
    headers: { "content-type": "application/json", "x-forwarded-for": `203.0.113.${request % 250}` },
    body: JSON.stringify(body),
  });
  return { status: answer.status, code: (JSON.parse(answer.text || "{}") as { code?: string }).code };
}

async function verifiedAccount(email: string, password: string): Promise<void> {
  const headers = { "content-type": "application/json", origin: UI_ORIGIN };
  await fetch(`${site.url}/api/auth/sign-up/email`, { method: "POST", headers, body: JSON.stringify({ email, password, name: "Someone" }) });
  const otp = site.outbox.list(email).findLast((mail) => mail.kind === "email-verification")!.code;
  const verified = await fetch(`${site.url}/api/auth/email-otp/verify-email`, { method: "POST", headers, body: JSON.stringify({ email, otp }) });
  assert.equal(verified.status, 200);
}

const statuses = async (count: number, attempt: (index: number) => Promise<{ status: number }>) => {
  const seen: number[] = [];
  for (let index = 0; index < count; index++) seen.push((await attempt(index)).status);
  return seen;
};

describe("limits on guessing", () => {
  test("a password guesser is stopped after five tries, and then even the right password is refused", async () => {
    await verifiedAccount("target@example.test", "the real password");
    const seen = await statuses(8, (index) => scripted("/sign-in/email", { email: "target@example.test", password: `guess number ${index}` }));
    assert.deepEqual(seen, [401, 401, 401, 401, 401, 429, 429, 429]);
    const right = await scripted("/sign-in/email", { email: "Target@Example.test", password: "the real password" });
    assert.deepEqual(right, { status: 429, code: "TOO_MANY_ATTEMPTS" }, "no answer tells the guesser it found the password");
  });

  test("a person who mistypes the password twice gets in with the right one", async () => {
    await verifiedAccount("person@example.test", "my own password");
    const seen = await statuses(3, (index) =>
      scripted("/sign-in/email", { email: "person@example.test", password: index < 2 ? "my own pasword" : "my own password" }),
    );
    assert.deepEqual(seen, [401, 401, 200]);
  });

  test("an e-mail code guesser is stopped after five tries, however many new codes it asks for", async () => {
    await verifiedAccount("coded@example.test", "coded password");
    const ask = () => scripted("/email-otp/send-verification-otp", { email: "coded@example.test", type: "sign-in" });
    const guess = (otp: string) => scripted("/sign-in/email-otp", { email: "coded@example.test", otp });
    assert.equal((await ask()).status, 200);
    for (let index = 0; index < 3; index++) assert.notEqual((await guess(`00000${index}`)).status, 200);
    assert.equal((await ask()).status, 200);
    for (let index = 3; index < 5; index++) assert.notEqual((await guess(`00000${index}`)).status, 200);
    assert.equal((await ask()).status, 200);
    const code = site.outbox.list("coded@example.test").findLast((mail) => mail.kind === "sign-in")!.code!;
    assert.equal((await guess(code)).status, 429, "the sixth try within the minute is refused, even with the right code");
  });

  test("password reset requests for one address are stopped, and so are its reset-code guessers", async () => {
    await verifiedAccount("reset@example.test", "reset password");
    const requests = await statuses(7, () => scripted("/request-password-reset", { email: "reset@example.test" }));
    assert.deepEqual(requests.slice(0, 4), [200, 200, 200, 200]);
    assert.equal(requests.at(-1), 429);
    const guesses = await statuses(7, (index) =>
      scripted("/email-otp/reset-password", { email: "reset@example.test", otp: `12345${index}`, password: "taken over!" }),
    );
    assert.equal(guesses.filter((status) => status === 429).length >= 2, true, `refused within five tries: ${guesses}`);
  });

  test("one client guessing across many addresses meets its own limit, whatever X-Forwarded-For says", async () => {
    // A site of its own, so the client's window starts with this burst.
    const own = await startTestSite();
    try {
      const guesses = Array.from({ length: 40 }, (_, index) =>
        scripted("/sign-in/email", { email: `nobody${index}@example.test`, password: "password guess" }, own.url),
      );
      const seen = (await Promise.all(guesses)).map((answer) => answer.status);
      assert.equal(seen.filter((status) => status === 429).length, 10, `30 tries a minute, then refused: ${seen}`);
      assert.ok(!seen.includes(200));
    } finally {
      await own.close();
    }
  });
});
