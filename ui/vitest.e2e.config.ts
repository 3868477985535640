// Browser end-to-end tests (../e2e/browser). They use this folder's libraries, so the imports of the test
// files are pointed here.
import path from "node:path";
import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

const uiDir = path.dirname(fileURLToPath(import.meta.url));
const browserTestsDir = path.resolve(uiDir, "../e2e/browser");
const fromUi = (name: string) => path.join(uiDir, "node_modules", name);

export default defineConfig({
  root: browserTestsDir,
  resolve: {
    alias: [
      { find: /^vitest$/, replacement: fromUi("vitest") },
      { find: /^playwright-core$/, replacement: fromUi("playwright-core") },
    ],
  },
  test: {
    include: ["**/*.e2e.ts"],
    globalSetup: ["harness/globalSetup.ts"],
    environment: "node",
    fileParallelism: false,
    testTimeout: 120_000,
    hookTimeout: 300_000,
  },
});
