/// <reference types="vitest/config" />
import path from "node:path";
import { fileURLToPath } from "node:url";
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { defineConfig, loadEnv } from "vite";
import { publicConfigPath, resolveBuildSettings } from "./build/platformDefaults.ts";

const uiDir = path.dirname(fileURLToPath(import.meta.url));
const repositoryRoot = path.dirname(uiDir);

export default defineConfig(({ mode }) => {
  // Unit tests always see the loopback defaults, whatever platform this machine runs.
  const settings =
    mode === "test"
      ? resolveBuildSettings({}, undefined)
      : resolveBuildSettings({ ...loadEnv(mode, uiDir, "VITE_"), ...process.env }, publicConfigPath(process.env, repositoryRoot));
  const define = Object.fromEntries(
    Object.entries(settings).map(([name, value]) => [`import.meta.env.${name}`, JSON.stringify(value)]),
  );

  return {
    plugins: [react(), tailwindcss()],
    define,
    // The desktop host embeds this folder (../dist relative to native/).
    build: { outDir: path.join(repositoryRoot, "dist"), emptyOutDir: true, chunkSizeWarningLimit: 2048 },
    server: { host: "127.0.0.1", port: 1420, strictPort: true },
    test: {
      environment: "jsdom",
      include: ["src/**/*.test.{ts,tsx}", "build/**/*.test.ts"],
      setupFiles: ["src/testSetup.ts"],
      restoreMocks: true,
      // The shared build machines are slow; rendering tests that type text take seconds there.
      testTimeout: 30_000,
    },
  };
});
