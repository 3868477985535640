// The backend in a process of its own over the fixture functions, for tests that kill it:
//   node --import tsx backendProcess.ts <data folder>
// Prints "serving at <url>" once it serves.
import { startBackend } from "../../index.ts";
import { FIXTURE_CONVEX_DIR } from "./testBackend.ts";

const dataDir = process.argv[2];
if (!dataDir) throw new Error("usage: backendProcess.ts <data folder>");
const backend = await startBackend({
  port: 0,
  dataDir,
  convexDir: FIXTURE_CONVEX_DIR,
  env: {},
  // Nothing signs in here; the key set address is never fetched.
  auth: { issuer: "http://127.0.0.1:1", jwksUrl: "http://127.0.0.1:1/jwks", audience: "convex" },
});
console.log(`serving at ${backend.url}`);
