import assert from "node:assert/strict";
import { test } from "node:test";
import { hashPassword as libraryHash, verifyPassword as libraryVerify } from "better-auth/crypto";
import { hashPassword, verifyPassword } from "./passwordHash.ts";

test("password hashes are interchangeable with Better Auth's own, both ways", async () => {
  for (const password of ["correct horse battery", "Ünïcødé pässwörd", "x".repeat(128)]) {
    const theirs = await libraryHash(password);
    assert.equal(await verifyPassword({ hash: theirs, password }), true, password);
    assert.equal(await verifyPassword({ hash: theirs, password: `${password}!` }), false);
    const ours = await hashPassword(password);
    assert.match(ours, /^[0-9a-f]{32}:[0-9a-f]{128}$/);
    assert.equal(await libraryVerify({ hash: ours, password }), true, password);
  }
  await assert.rejects(verifyPassword({ hash: "no-separator", password: "anything" }), /Invalid password hash/);
});
