// Profiles: the 14-day nickname lock, the session user behind a session token, and password-reset codes.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import { decideNickname, NICKNAME_LOCK_MS } from "../model/profiles.ts";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";

const query = (name: string) => makeFunctionReference<"query">(name);
const mutation = (name: string) => makeFunctionReference<"mutation">(name);
const hashOf = (token: string) => createHash("sha256").update(token).digest("hex");

test("the nickname lock", () => {
  const now = 1_800_000_000_000;
  const cases: [changedAt: number | undefined, requested: string, expected: ReturnType<typeof decideNickname>][] = [
    [undefined, "Nova", { kind: "change", nickname: "Nova" }],
    [now - NICKNAME_LOCK_MS, "  Nova ", { kind: "change", nickname: "Nova" }],
    [now - NICKNAME_LOCK_MS + 1, "Nova", { kind: "locked", unlocksAt: now + 1 }],
    [now - 1000, "Nova", { kind: "locked", unlocksAt: now - 1000 + NICKNAME_LOCK_MS }],
    [now - 1000, "Mira", { kind: "unchanged" }],
    [now - 1000, " Mira ", { kind: "unchanged" }],
  ];
  for (const [nicknameChangedAt, requested, expected] of cases) {
    assert.deepEqual(decideNickname({ nickname: "Mira", nicknameChangedAt }, requested, now), expected, requested);
  }
  assert.throws(() => decideNickname({ nickname: "Mira" }, "   ", now), /required/);
  assert.throws(() => decideNickname({ nickname: "Mira" }, "x".repeat(33), now), /at most 32/);
});

describe("profiles on the backend", () => {
  let platform: TestPlatform;
  before(async () => (platform = await startTestPlatform()));
  after(async () => await platform?.close());

  test("a refused nickname change saves nothing and tells when the name unlocks", async () => {
    const mira = await platform.signIn("mira", { name: "Mira" });
    const first = await mira.mutation(mutation("users:updateProfile"), { nickname: "Nova", bio: "Hello" });
    assert.equal(first.success, true);
    const me = await mira.query(query("users:getMe"), {});
    assert.equal(me.nickname, "Nova");
    assert.equal(first.unlocksAt, me.nicknameChangedAt + NICKNAME_LOCK_MS);

    const second = await mira.mutation(mutation("users:updateProfile"), { nickname: "Vega", bio: "Changed" });
    assert.deepEqual(second, { success: false, unlocksAt: first.unlocksAt });
    assert.equal((await mira.query(query("users:getMe"), {})).bio, "Hello");

    const sameName = await mira.mutation(mutation("users:updateProfile"), { nickname: "Nova", bio: "" });
    assert.equal(sameName.success, true);
    assert.equal((await mira.query(query("users:getMe"), {})).bio, null);
  });

  test("profile fields are checked and the wallet can be unlinked", async () => {
    const ravi = await platform.signIn("ravi");
    const wallet = "0x52908400098527886E0F7030069857D2E4169EE7";
    await ravi.mutation(mutation("users:updateProfile"), { walletAddress: wallet, website: "https://ravi.example" });
    assert.equal((await ravi.query(query("users:getMe"), {})).walletAddress, wallet);
    await ravi.mutation(mutation("users:updateProfile"), { walletAddress: null });
    assert.equal((await ravi.query(query("users:getMe"), {})).walletAddress, null);

    const refused: [object, RegExp][] = [
      [{ walletAddress: "0x1234" }, /wallet address/],
      [{ website: "javascript:alert(1)" }, /valid URL/],
      [{ bio: "b".repeat(281) }, /at most 280/],
      [{ avatarUrl: "https://tracker.example/pixel.png" }, /profile editor/],
    ];
    for (const [change, message] of refused) {
      assert.match(await rejection(ravi.mutation(mutation("users:updateProfile"), change)), message);
    }
  });

  test("getSessionUser answers for mirrored sessions and the caller's own token only", async () => {
    const kai = await platform.signIn("kai", { email: "Kai@Example.test", name: "Kai" });
    const anonymous = platform.anonymous();
    const now = Date.now();
    await platform.backend.runMutation("authSessions:upsert", { tokenHash: hashOf("live"), authUserId: "kai", expiresAt: now + 60_000 });
    await platform.backend.runMutation("authSessions:upsert", { tokenHash: hashOf("over"), authUserId: "kai", expiresAt: now - 1 });
    const sessionUser = (client: typeof kai, sessionToken: string) => client.query(query("users:getSessionUser"), { sessionToken });

    const live = await sessionUser(anonymous, "live");
    assert.equal(live.betterAuthUserId, "kai");
    assert.equal(live.email, "kai@example.test");
    assert.equal(live.profile.nickname, "Kai");
    assert.equal(live.profile.role, "user");
    assert.equal(live.profile.walletAddress, null);

    assert.equal(await sessionUser(anonymous, "over"), null, "an expired session");
    assert.equal(await sessionUser(anonymous, "unknown"), null, "an unknown token, signed out");
    assert.equal(await sessionUser(kai, "over"), null, "a known expired session is not rescued by the caller's token");
    assert.equal((await sessionUser(kai, "not-mirrored")).betterAuthUserId, "kai");

    await platform.backend.runMutation("authSessions:remove", { tokenHash: hashOf("live") });
    assert.equal(await sessionUser(anonymous, "live"), null, "after sign-out");
  });

  test("a password-reset code gives the reset token once, and five wrong codes void it", async () => {
    const verify = (email: string, otp: string) =>
      platform.anonymous().mutation(mutation("passwordResets:verifyAndGetToken"), { email, otp });
    const issue = (token: string, otp: string) =>
      platform.backend.runMutation("passwordResets:issue", { email: "Lea@Example.test", otp, token, expiresAt: Date.now() + 600_000 });

    await issue("reset-token-1", "123456");
    assert.deepEqual(await verify("lea@example.test", "654321"), { token: null, error: "Invalid or expired code" });
    assert.deepEqual(await verify(" LEA@example.test ", "123456"), { token: "reset-token-1" });
    assert.match(await rejection(verify("lea@example.test", "123456")), /Invalid or expired code/, "used once");

    await issue("reset-token-2", "111111");
    for (let attempt = 0; attempt < 5; attempt++) await verify("lea@example.test", "000000");
    assert.match(await rejection(verify("lea@example.test", "111111")), /Invalid or expired code/, "voided");

    await platform.backend.runMutation("passwordResets:issue", { email: "lea@example.test", otp: "222222", token: "t3", expiresAt: Date.now() - 1 });
    assert.match(await rejection(verify("lea@example.test", "222222")), /Invalid or expired code/, "expired");
  });

  test("wrong reset codes count per address: a new reset neither clears the count nor lifts the lock", async () => {
    const verify = (email: string, otp: string) =>
      platform.anonymous().mutation(mutation("passwordResets:verifyAndGetToken"), { email, otp });
    const issue = (email: string, token: string, otp: string) =>
      platform.backend.runMutation("passwordResets:issue", { email, otp, token, expiresAt: Date.now() + 600_000 });

    // A guesser asks for a fresh reset after each few tries.
    await issue("max@example.test", "guessed-1", "111111");
    for (let attempt = 0; attempt < 3; attempt++) await verify("max@example.test", "000000");
    await issue("max@example.test", "guessed-2", "222222");
    for (let attempt = 0; attempt < 2; attempt++) await verify("max@example.test", "000000");
    assert.match(await rejection(verify("max@example.test", "222222")), /Invalid or expired code/, "five wrong codes in all");
    await issue("max@example.test", "guessed-3", "333333");
    assert.match(await rejection(verify("max@example.test", "333333")), /Invalid or expired code/, "the lock outlives a new reset");

    // A person who mistypes a few times still gets in with the right code.
    await issue("noor@example.test", "typed-1", "444444");
    for (let attempt = 0; attempt < 4; attempt++) await verify("noor@example.test", "444445");
    assert.deepEqual(await verify("noor@example.test", "444444"), { token: "typed-1" });
  });
});
