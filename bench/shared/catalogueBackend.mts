// A backend of the platform's own functions over a fresh data folder, with a test token issuer, for
// the benchmarks that seed a catalogue into the folder and start the backend again over it. The
// content store is never called: the seed's artwork and builds are not stored.
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { loadFile, platformDir } from "./platform.mts";

const { startBackend } = await loadFile("server/index.ts");
const { startAuthServer, TEST_ISSUER, TEST_AUDIENCE } = await loadFile("server/test/support/authServer.ts");

export async function catalogueBackend(folderPrefix: string) {
  const dataDir = mkdtempSync(path.join(tmpdir(), folderPrefix));
  const convexDir = path.join(platformDir, "convex");
  const auth = await startAuthServer();
  const start = () =>
    startBackend({
      port: 0,
      dataDir,
      convexDir,
      env: { CONVEX_SITE_URL: "http://127.0.0.1:3211", CONTENT_STORE_SECRET: "bench-only" },
      auth: { issuer: TEST_ISSUER, jwksUrl: auth.jwksUrl, audience: TEST_AUDIENCE },
    });
  return { dataDir, convexDir, auth, start };
}
