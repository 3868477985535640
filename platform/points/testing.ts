// Test helpers for the points service and the demo player whose session it checks.
import fs from "node:fs";
import { ensureDemoAccounts } from "../auth/demoAccounts.ts";
import { freePort, UI_ORIGIN, type TestSite } from "../site/testing.ts";
import { startPointsService, type PointsService } from "./server.ts";

/** The points service on a free port, beside the test site that vouches for its sessions. */
export async function startTestPointsService(
  site: TestSite,
  options: { jwtSecret: string; trustedOrigins: string[] },
): Promise<PointsService> {
  return startPointsService({
    port: await freePort(),
    dataDir: site.dataDir,
    siteUrl: site.url,
    jwtSecret: options.jwtSecret,
    trustedOrigins: options.trustedOrigins,
    log: () => {},
  });
}

/** Creates the demo accounts and signs the player in with e-mail and password, as the UI does. */
export async function signInDemoPlayer(site: TestSite): Promise<{ sessionToken: string; userId: string }> {
  const [player] = await ensureDemoAccounts(site.auth, site.dataDir, () => {});
  const password = fs.readFileSync(`${site.dataDir}/demo-accounts.txt`, "utf8").match(/player@talvo\.test\t(\S+)/)![1];
  const signIn = await fetch(`${site.url}/api/auth/sign-in/email`, {
    method: "POST",
    headers: { "content-type": "application/json", origin: UI_ORIGIN },
    body: JSON.stringify({ email: player.email, password }),
  });
  const { token } = (await signIn.json()) as { token: string };
  return { sessionToken: token, userId: player.userId };
}
