// Starts the backend on a free loopback port over the fixture convex folder,
// with its data in a fresh temporary folder.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startBackend, type Backend } from "../../index.ts";
import { startAuthServer, TEST_AUDIENCE, TEST_ISSUER, type TestAuthServer } from "./authServer.ts";

export const FIXTURE_CONVEX_DIR = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "fixture", "convex");

export interface TestBackend {
  backend: Backend;
  auth: TestAuthServer;
  dataDir: string;
  /** Stops the backend and starts it again on the same data. */
  restart(): Promise<Backend>;
  close(): Promise<void>;
}

/** The one page origin the test backend lets call from a browser. */
export const TEST_UI_ORIGIN = "http://127.0.0.1:5173";

export async function startTestBackend(): Promise<TestBackend> {
  const dataDir = mkdtempSync(path.join(tmpdir(), "backend-test-"));
  const auth = await startAuthServer();
  const start = () =>
    startBackend({
      port: 0,
      dataDir,
      convexDir: FIXTURE_CONVEX_DIR,
      env: {},
      auth: { issuer: TEST_ISSUER, jwksUrl: auth.jwksUrl, audience: TEST_AUDIENCE },
      allowedOrigins: [TEST_UI_ORIGIN],
    });
  const handle: TestBackend = {
    backend: await start(),
    auth,
    dataDir,
    restart: async () => {
      await handle.backend.close();
      handle.backend = await start();
      return handle.backend;
    },
    close: async () => {
      await handle.backend.close();
      await auth.close();
      rmSync(dataDir, { recursive: true, force: true });
    },
  };
  return handle;
}
