import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { generateKeyPair, signFile, updaterPublicKey, withFullKeyId } from "./minisign.ts";

test("a key id minisign printed without its leading zeros still makes the 152-character key setting", async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "minisign-"));
  try {
    const pair = await generateKeyPair(path.join(work, "key"), path.join(work, "key.pub"));
    const [comment, keyLine] = pair.publicKeyText.split("\n");
    assert.match(comment, /^untrusted comment: minisign public key [0-9A-F]{16}$/);

    // What minisign writes for a key whose id starts with a zero byte: two digits short.
    const shortIdText = `untrusted comment: minisign public key 1234567890ABCD\n${keyLine}\n`;
    assert.throws(() => updaterPublicKey(shortIdText), /111 bytes/);
    const mended = withFullKeyId(shortIdText);
    assert.equal(mended, `untrusted comment: minisign public key 001234567890ABCD\n${keyLine}\n`);
    assert.equal(updaterPublicKey(mended).length, 152);
    assert.equal(withFullKeyId(pair.publicKeyText), pair.publicKeyText);

    // minisign reads only the key line, so the rewritten file still verifies signatures.
    fs.writeFileSync(path.join(work, "mended.pub"), mended);
    fs.writeFileSync(path.join(work, "file"), "signed bytes");
    await signFile(pair.secretKeyFile, path.join(work, "file"), "test");
    execFileSync("minisign", ["-V", "-q", "-p", path.join(work, "mended.pub"), "-m", path.join(work, "file")]);
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
});
