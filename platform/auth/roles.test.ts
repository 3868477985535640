// Roles belong to the authentication service: a role granted through the backend is written there,
// and no client can give itself a role through either side's profile update.
import assert from "node:assert/strict";
import fs from "node:fs";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import { rejection, startTestPlatform, type TestPlatform } from "../convex/tests/backend.harness.ts";
import { rawRequest } from "../shared/http/rawRequest.ts";
import { startTestSite, UI_ORIGIN, type TestSite } from "../site/testing.ts";
import { ensureDemoAccounts, type DemoAccount } from "./demoAccounts.ts";
import { ROLE_WRITE_PATH } from "./roleWrites.ts";
import { backendSink } from "./sync.ts";

let site: TestSite;
let platform: TestPlatform;
let player: DemoAccount;

before(async () => {
  site = await startTestSite();
  platform = await startTestPlatform({ env: { CONVEX_SITE_URL: site.url, AUTH_ROLE_KEY: site.roleWriteKey } });
  site.auth.connect(backendSink(platform.backend));
  [player] = await ensureDemoAccounts(site.auth, site.dataDir, () => {});
});
after(async () => {
  await platform?.close();
  await site?.close();
});

const authRole = async (userId: string) => ((await (await site.auth.auth.$context).internalAdapter.findUserById(userId)) as { role?: string }).role;
const profileRole = async (authUserId: string) =>
  ((await platform.backend.runQuery("users:profileByAuthUserId", { authUserId })) as { role: string }).role;

describe("roles", () => {
  test("a role granted through the backend is written through the auth service and survives a restart's replay", async () => {
    const [, developer] = await ensureDemoAccounts(site.auth, site.dataDir, () => {});
    await platform.backend.runAction("users:writeRole", { authUserId: developer.userId, role: "admin" });
    assert.equal(await authRole(developer.userId), "admin");
    assert.equal(await profileRole(developer.userId), "admin");

    // What every start does: the auth service copies every user, with its role, into the backend.
    await site.auth.replayTo(backendSink(platform.backend));
    assert.equal(await profileRole(developer.userId), "admin");
    await platform.backend.runAction("users:writeRole", { authUserId: developer.userId, role: "developer" });
  });

  test("role writes need the backend's key", async () => {
    const cases: (string | undefined)[] = [undefined, "Bearer guessed", site.roleWriteKey];
    for (const authorization of cases) {
      const answer = await rawRequest(`${site.url}${ROLE_WRITE_PATH}`, {
        method: "POST",
        headers: { "content-type": "application/json", ...(authorization ? { authorization } : {}) },
        body: JSON.stringify({ userId: player.userId, role: "admin" }),
      });
      assert.equal(answer.status, 401, String(authorization));
    }
    assert.equal(await authRole(player.userId), "user");
  });

  test("no client sets its own role through a profile update", async () => {
    const password = fs.readFileSync(`${site.dataDir}/demo-accounts.txt`, "utf8").match(/player@talvo\.test\t(\S+)/)![1];
    const headers = { "content-type": "application/json", origin: UI_ORIGIN };
    const signIn = await fetch(`${site.url}/api/auth/sign-in/email`, { method: "POST", headers, body: JSON.stringify({ email: player.email, password }) });
    const { token } = (await signIn.json()) as { token: string };

    const update = await fetch(`${site.url}/api/auth/update-user`, {
      method: "POST",
      headers: { ...headers, authorization: `Bearer ${token}` },
      body: JSON.stringify({ name: "Player", role: "admin" }),
    });
    assert.equal(update.status, 400, "the auth service refuses a role in a profile update");

    const client = await platform.clientFor(player.userId);
    const refused = await rejection(client.mutation(makeFunctionReference<"mutation">("users:updateProfile"), { bio: "hi", role: "admin" } as never));
    assert.match(refused, /role/);

    assert.equal(await authRole(player.userId), "user");
    assert.equal(await profileRole(player.userId), "user");
  });

  test("approving a developer request grants the role through the auth service, and denying takes it back, across restarts", async () => {
    const [requester, , admin] = await ensureDemoAccounts(site.auth, site.dataDir, () => {});
    const asRequester = await platform.clientFor(requester.userId);
    const asAdmin = await platform.clientFor(admin.userId);
    const requestId = async () =>
      ((await asRequester.query(makeFunctionReference<"query">("developers:getMyDeveloperRequest"), {})) as { _id: string })._id;
    /** The role is written by a job the decision schedules; wait until the auth service has it. */
    const authRoleBecomes = async (role: string) => {
      for (let attempt = 0; attempt < 1200 && (await authRole(requester.userId)) !== role; attempt++) {
        await new Promise((resolve) => setTimeout(resolve, 25));
      }
      assert.equal(await authRole(requester.userId), role);
    };

    await asRequester.mutation(makeFunctionReference<"mutation">("developers:requestDeveloper"), { organizationName: " Tiny Studio ", country: "Finland" });
    await asAdmin.mutation(makeFunctionReference<"mutation">("developers:approveDeveloper"), { requestId: await requestId() });
    await authRoleBecomes("developer");
    await site.auth.replayTo(backendSink(platform.backend));
    assert.equal(await profileRole(requester.userId), "developer", "the next start keeps the granted role");

    await asAdmin.mutation(makeFunctionReference<"mutation">("developers:denyDeveloper"), { requestId: await requestId() });
    await authRoleBecomes("user");
    await site.auth.replayTo(backendSink(platform.backend));
    assert.equal(await profileRole(requester.userId), "user", "the next start keeps the revoked role");
  });
});
