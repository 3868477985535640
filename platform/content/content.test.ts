import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { parseRange } from "../shared/http/range.ts";
import { startTestSite, type TestSite } from "../site/testing.ts";
import { isValidKey } from "./keys.ts";

let site: TestSite;
before(async () => {
  site = await startTestSite();
});
after(() => site.close());

const put = (url: string, body: string | Uint8Array<ArrayBuffer>, contentType = "image/png") =>
  fetch(url, { method: "PUT", headers: { "content-type": contentType }, body });

describe("content store", () => {
  test("signed PUT accepted once, tampered signature refused, Range GET", async () => {
    const slot = site.content.signUpload({ key: "profiles/p1/avatar-1.png", contentType: "image/png", maxBytes: 1024, ttlMs: 60_000 });
    const bytes = new Uint8Array(256).map((_, i) => i);

    const tampered = new URL(slot.uploadUrl);
    tampered.searchParams.set("max", "1048576");
    assert.equal((await put(tampered.href, bytes)).status, 403, "a changed size limit breaks the signature");
    const otherKey = slot.uploadUrl.replace("avatar-1.png", "avatar-2.png");
    assert.equal((await put(otherKey, bytes)).status, 403, "a slot is for its own key only");

    const accepted = await put(slot.uploadUrl, bytes);
    assert.equal(accepted.status, 200);
    assert.equal((await accepted.json()).publicUrl, slot.publicUrl);
    assert.equal((await put(slot.uploadUrl, bytes)).status, 403, "a slot is used once");

    const whole = await fetch(slot.publicUrl);
    assert.equal(whole.status, 200);
    assert.equal(whole.headers.get("content-type"), "image/png");
    assert.deepEqual(new Uint8Array(await whole.arrayBuffer()), bytes);

    const part = await fetch(slot.publicUrl, { headers: { range: "bytes=100-" } });
    assert.equal(part.status, 206);
    assert.equal(part.headers.get("content-range"), "bytes 100-255/256");
    assert.deepEqual(new Uint8Array(await part.arrayBuffer()), bytes.slice(100));

    const head = await fetch(slot.publicUrl, { method: "HEAD", headers: { range: "bytes=0-9" } });
    assert.equal(head.status, 206);
    assert.equal(head.headers.get("content-length"), "10");

    const stale = await fetch(slot.publicUrl, { headers: { range: "bytes=100-", "if-range": '"some-older-version"' } });
    assert.equal(stale.status, 200, "a resumed download of a changed object starts over");
    await stale.arrayBuffer();

    const beyond = await fetch(slot.publicUrl, { headers: { range: "bytes=256-" } });
    assert.equal(beyond.status, 416);
    assert.equal(beyond.headers.get("content-range"), "bytes */256");
  });

  test("uploads are refused when expired, of another type or too large; a refused upload keeps the slot", async () => {
    const expired = site.content.signUpload({ key: "a/expired.bin", contentType: "application/zip", maxBytes: 10, ttlMs: -1 });
    assert.equal((await put(expired.uploadUrl, "x", "application/zip")).status, 403);

    const slot = site.content.signUpload({ key: "a/build.zip", contentType: "application/zip", maxBytes: 10, ttlMs: 60_000 });
    assert.equal((await put(slot.uploadUrl, "0123456789", "text/plain")).status, 415);
    assert.equal((await put(slot.uploadUrl, "0123456789A", "application/zip")).status, 413);
    assert.equal((await put(slot.uploadUrl, "0123456789", "application/zip")).status, 200);
    assert.equal(await (await fetch(slot.publicUrl)).text(), "0123456789");
  });

  test("an upload goes to disk as it arrives, not into memory first", async () => {
    const half = 8 * 1024 * 1024;
    const slot = site.content.signUpload({ key: "games/g1/p1/builds/big.zip", contentType: "application/zip", maxBytes: 4 * half, ttlMs: 60_000 });
    const chunk = Buffer.alloc(half, 7);
    const incoming = path.join(site.content.dir, "incoming");
    const bytesOnDisk = () => fs.readdirSync(incoming).reduce((sum, name) => sum + fs.statSync(path.join(incoming, name)).size, 0);

    const url = new URL(slot.uploadUrl);
    const request = http.request(url, { method: "PUT", headers: { "content-type": "application/zip", "content-length": 2 * half } });
    const answer = new Promise<http.IncomingMessage>((resolve, reject) => request.on("response", resolve).on("error", reject));
    request.write(chunk);
    // The first half is on disk while the second has not been sent.
    for (let wait = 0; wait < 3000 && bytesOnDisk() < half; wait++) await new Promise((resolve) => setTimeout(resolve, 10));
    assert.ok(bytesOnDisk() >= half, "the first half was written before the rest arrived");
    request.end(chunk);
    const response = await answer;
    response.resume();
    assert.equal(response.statusCode, 200);
    assert.equal(response.headers.etag, `"${createHash("sha256").update(chunk).update(chunk).digest("hex")}"`);
    assert.equal(bytesOnDisk(), 0, "nothing is left in progress");
    assert.equal(site.content.stat("games/g1/p1/builds/big.zip")?.size, 2 * half);
  });

  test("deletion needs a valid signature", async () => {
    await site.content.put("seed/cover.svg", new TextEncoder().encode("<svg/>"), "image/svg+xml");
    const signed = site.content.signDelete("seed/cover.svg");
    const forged = signed.replace(/sig=([0-9a-f])/, (_, c: string) => `sig=${c === "0" ? "1" : "0"}`);
    assert.equal((await fetch(forged, { method: "DELETE" })).status, 403);
    assert.equal((await fetch(site.content.publicUrl("seed/cover.svg"))).status, 200);
    assert.equal((await fetch(signed, { method: "DELETE" })).status, 204);
    assert.equal((await fetch(site.content.publicUrl("seed/cover.svg"))).status, 404);
  });

  test("keys cannot leave the store", async () => {
    for (const key of ["../secrets.json", "a/../../b", "/etc/passwd", "a//b", "a/./b", "sp ace", ""]) {
      assert.equal(isValidKey(key), false, key);
    }
    assert.equal(isValidKey("games/g1/builds/linux-1.0.0.zip"), true);
    const escaped = await fetch(`${site.url}/storage/o/..%2Fsecrets.json`);
    assert.equal(escaped.status, 404);
  });

  test("Range header cases", () => {
    const cases: [string | undefined, ReturnType<typeof parseRange>][] = [
      [undefined, "whole"],
      ["bytes=0-99", { start: 0, end: 99 }],
      ["bytes=900-", { start: 900, end: 999 }],
      ["bytes=-100", { start: 900, end: 999 }],
      ["bytes=-5000", { start: 0, end: 999 }],
      ["bytes=990-5000", { start: 990, end: 999 }],
      ["bytes=1000-", "unsatisfiable"],
      ["bytes=50-10", "unsatisfiable"],
      ["bytes=0-1,5-6", "whole"],
      ["items=0-5", "whole"],
    ];
    for (const [header, expected] of cases) assert.deepEqual(parseRange(header, 1000), expected, String(header));
  });
});
