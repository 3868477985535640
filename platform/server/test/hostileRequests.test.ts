// What a web page on another site can send to the backend: a rebound host name (DNS rebinding), and
// calls or a sync connection from its own origin.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import WebSocket from "ws";
import { rawRequest } from "../../shared/http/rawRequest.ts";
import { startTestBackend, TEST_UI_ORIGIN, type TestBackend } from "./support/testBackend.ts";

/** Answers the status of a WebSocket handshake: 101 when it was accepted. */
function handshake(url: string, headers: Record<string, string>): Promise<number> {
  return new Promise((resolve) => {
    const socket = new WebSocket(url, { headers });
    socket.on("open", () => {
      socket.close();
      resolve(101);
    });
    socket.on("unexpected-response", (_request, response) => resolve(response.statusCode ?? 0));
    socket.on("error", () => resolve(0));
  });
}

describe("the backend refuses what a foreign web page sends", () => {
  let t: TestBackend;
  let port: number;
  before(async () => {
    t = await startTestBackend();
    port = Number(new URL(t.backend.url).port);
  });
  after(async () => await t?.close());

  test("only requests addressed to a loopback name with the backend's port are answered", async () => {
    const cases: [host: string, status: number][] = [
      [`127.0.0.1:${port}`, 200],
      [`localhost:${port}`, 200],
      [`evil.example:${port}`, 421],
      ["evil.example", 421],
      [`127.0.0.1:${port + 1}`, 421],
      [`127.0.0.1.evil.example:${port}`, 421],
    ];
    for (const [host, status] of cases) {
      assert.equal((await rawRequest(`${t.backend.url}/version`, { headers: { host } })).status, status, host);
    }
  });

  test("the sync WebSocket accepts no rebound host and no foreign page", async () => {
    const url = `${t.backend.url.replace("http", "ws")}/api/1.48.0/sync`;
    const cases: [headers: Record<string, string>, status: number][] = [
      [{}, 101],
      [{ origin: TEST_UI_ORIGIN }, 101],
      [{ host: `evil.example:${port}` }, 421],
      [{ origin: "https://evil.example" }, 403],
      [{ origin: "null" }, 403],
    ];
    for (const [headers, status] of cases) assert.equal(await handshake(url, headers), status, JSON.stringify(headers));
  });

  test("CORS lets the UI's own origin read answers, and no other", async () => {
    const cases: [origin: string, allowed: string | undefined][] = [
      [TEST_UI_ORIGIN, TEST_UI_ORIGIN],
      ["https://evil.example", undefined],
      ["http://127.0.0.1:9999", undefined],
    ];
    for (const [origin, allowed] of cases) {
      const preflight = await rawRequest(`${t.backend.url}/api/mutation`, {
        method: "OPTIONS",
        headers: { origin, "access-control-request-method": "POST", "access-control-request-headers": "authorization,content-type" },
      });
      assert.equal(preflight.headers["access-control-allow-origin"], allowed, origin);
      const read = await rawRequest(`${t.backend.url}/version`, { headers: { origin } });
      assert.equal(read.headers["access-control-allow-origin"], allowed, origin);
    }
  });
});
