import assert from "node:assert/strict";
import { test } from "node:test";
import { readPlatformConfig } from "./config.ts";

test("the trusted page origins are the UI's own, never every loopback port", () => {
  const cases: [env: NodeJS.ProcessEnv, origins: string[]][] = [
    [{}, ["talvo-app://localhost", "http://127.0.0.1:1420", "http://localhost:1420"]],
    [{ TALVO_UI_URL: "http://127.0.0.1:40111/" }, ["talvo-app://localhost", "http://127.0.0.1:1420", "http://localhost:1420", "http://127.0.0.1:40111"]],
    [{ TALVO_TRUSTED_ORIGINS: " http://127.0.0.1:5000, https://ui.example " }, ["talvo-app://localhost", "http://127.0.0.1:1420", "http://localhost:1420", "http://127.0.0.1:5000", "https://ui.example"]],
  ];
  for (const [env, origins] of cases) assert.deepEqual(readPlatformConfig(env).trustedOrigins, origins, JSON.stringify(env));
  assert.throws(() => readPlatformConfig({ TALVO_UI_URL: "not an address" }), /TALVO_UI_URL must be an address/);
});
