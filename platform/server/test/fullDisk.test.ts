// The backend's data folder on a tmpfs that fills up: writes answer an error, reads go on, nothing
// acknowledged is lost, and once there is room again writes work.
import assert from "node:assert/strict";
import { closeSync, openSync, rmSync, writeSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { startBackend, type Backend } from "../index.ts";
import { startAuthServer, TEST_AUDIENCE, TEST_ISSUER, type TestAuthServer } from "./support/authServer.ts";
import { rawConnection } from "./support/rawSync.ts";
import { FIXTURE_CONVEX_DIR } from "./support/testBackend.ts";
import { mountTmpfs, type Tmpfs } from "./support/tmpfsMount.ts";

const mount = mountTmpfs(8 * 1024 * 1024);

/** Writes zeros until the file system refuses more. */
function fillUp(file: string) {
  const fd = openSync(file, "w");
  const block = Buffer.alloc(64 * 1024);
  try {
    for (;;) writeSync(fd, block);
  } catch (error) {
    assert.equal((error as NodeJS.ErrnoException).code, "ENOSPC");
  } finally {
    closeSync(fd);
  }
}

describe("a full data disk", { skip: typeof mount === "string" ? mount : false }, () => {
  const disk = mount as Tmpfs;
  let auth: TestAuthServer;
  let backend: Backend;
  const filler = () => path.join(disk.path, "filler");

  before(async () => {
    auth = await startAuthServer();
    backend = await startBackend({
      port: 0,
      dataDir: path.join(disk.path, "data"),
      convexDir: FIXTURE_CONVEX_DIR,
      env: {},
      auth: { issuer: TEST_ISSUER, jwksUrl: auth.jwksUrl, audience: TEST_AUDIENCE },
    });
  });
  after(async () => {
    await backend?.close();
    await auth?.close();
    disk.unmount();
  });

  test("writes fail with an error while reads go on, and work again once there is room", async () => {
    const kept = await backend.runMutation("messages:send", { channel: "disk", author: "a", body: "before" });
    fillUp(filler());
    const raw = await rawConnection(backend.url);
    let failed = 0;
    for (let i = 0; i < 20; i++) {
      raw.send({ type: "Mutation", requestId: i, udfPath: "messages:send", args: [{ channel: "disk", author: "a", body: "x".repeat(100_000) }] });
      const answer = await raw.waitFor((m) => m.type === "MutationResponse" && m.requestId === i);
      if (!answer.success) {
        failed++;
        assert.equal(typeof answer.result, "string");
      }
    }
    assert.ok(failed > 0, "every write succeeded on a full disk");
    assert.ok(!raw.received.some((m) => m.type === "FatalError"), JSON.stringify(raw.received.filter((m) => m.type === "FatalError")));

    const listed = (await backend.runQuery("messages:listChannel", { channel: "disk" })) as Array<{ _id: string }>;
    assert.ok(listed.some((doc) => doc._id === kept));

    rmSync(filler());
    raw.send({ type: "Mutation", requestId: 100, udfPath: "messages:send", args: [{ channel: "disk", author: "a", body: "after" }] });
    assert.equal((await raw.waitFor((m) => m.type === "MutationResponse" && m.requestId === 100)).success, true);
    raw.close();
  });
});
