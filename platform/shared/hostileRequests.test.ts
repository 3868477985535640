// What a web page on another site can send to the site server (authentication, content store,
// outbox) and the platform API service: a rebound host name (DNS rebinding), calls from its own
// origin, and a plain request for the development outbox.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import type { PointsService } from "../points/server.ts";
import { startTestPointsService } from "../points/testing.ts";
import { startTestSite, UI_ORIGIN, type TestSite } from "../site/testing.ts";
import { rawRequest } from "./http/rawRequest.ts";

let site: TestSite;
let points: PointsService;
before(async () => {
  site = await startTestSite();
  points = await startTestPointsService(site, { jwtSecret: "hostile-test-secret", trustedOrigins: [UI_ORIGIN] });
});
after(async () => {
  await points.close();
  await site.close();
});

const portOf = (url: string) => Number(new URL(url).port);

describe("the site and the platform API service refuse what a foreign web page sends", () => {
  test("only requests addressed to a loopback name with the service's port are answered", async () => {
    for (const [service, url, path] of [
      ["site", () => site.url, "/api/auth/ok"],
      ["points", () => points.url, "/post/club/c1/posts"],
    ] as const) {
      const port = portOf(url());
      const cases: [host: string, refused: boolean][] = [
        [`127.0.0.1:${port}`, false],
        [`localhost:${port}`, false],
        [`evil.example:${port}`, true],
        [`evil.example`, true],
        [`localhost:${port + 1}`, true],
      ];
      for (const [host, refused] of cases) {
        const answer = await rawRequest(`${url()}${path}`, { headers: { host } });
        assert.equal(answer.status === 421, refused, `${service} with Host ${host} answered ${answer.status}`);
      }
    }
  });

  test("a rebound page cannot read the outbox or sign in through the site", async () => {
    const rebound = { host: `evil.example:${portOf(site.url)}`, authorization: `Bearer ${site.outboxToken}` };
    assert.equal((await rawRequest(`${site.url}/dev/outbox`, { headers: rebound })).status, 421);
    const signIn = await rawRequest(`${site.url}/api/auth/sign-in/email`, {
      method: "POST",
      headers: { host: rebound.host, "content-type": "application/json" },
      body: JSON.stringify({ email: "someone@example.test", password: "a password" }),
    });
    assert.equal(signIn.status, 421);
  });

  test("the outbox lists codes only to the holder of its token", async () => {
    await site.outbox.send({ to: "holder@example.test", subject: "Your code", text: "123456", kind: "sign-in", code: "123456" });
    const cases: [authorization: string | undefined, status: number][] = [
      [undefined, 401],
      ["Bearer ", 401],
      ["Bearer not-the-token", 401],
      [site.outboxToken, 401],
      [`Bearer ${site.outboxToken}`, 200],
    ];
    for (const [authorization, status] of cases) {
      const answer = await rawRequest(`${site.url}/dev/outbox`, { headers: authorization ? { authorization } : {} });
      assert.equal(answer.status, status, String(authorization));
      if (status !== 200) assert.ok(!answer.text.includes("123456"), "no code leaks in a refusal");
    }
  });

  test("CORS lets the UI's own origin read answers, and no other page", async () => {
    for (const url of [site.url, points.url]) {
      const cases: [origin: string, allowed: string | undefined][] = [
        [UI_ORIGIN, UI_ORIGIN],
        ["https://evil.example", undefined],
        ["http://localhost:9999", undefined],
        ["null", undefined],
      ];
      for (const [origin, allowed] of cases) {
        const preflight = await rawRequest(`${url}/api/auth/get-session`, {
          method: "OPTIONS",
          headers: { origin, "access-control-request-method": "GET" },
        });
        assert.equal(preflight.headers["access-control-allow-origin"], allowed, `${url} preflight from ${origin}`);
        assert.equal(preflight.status, allowed ? 204 : 403);
        const read = await rawRequest(`${url}/api/auth/ok`, { headers: { origin } });
        assert.equal(read.headers["access-control-allow-origin"], allowed, `${url} read from ${origin}`);
        assert.notEqual(read.headers["access-control-allow-origin"], "*");
      }
    }
  });
});
