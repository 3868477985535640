// Once per run: a static server for the UI, the real local platform on free ports with a temporary
// data folder, and a UI build pointed at that platform. Everything is stopped and removed afterwards.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import type { TestProject } from "vitest/node";
import { buildUi } from "./buildUi.ts";
import { freePort } from "./freePort.ts";
import { startLocalPlatform } from "./localPlatform.ts";
import { outputDir, platformDir } from "./paths.ts";
import { startStaticServer } from "./staticServer.ts";

declare module "vitest" {
  export interface ProvidedContext {
    uiUrl: string;
    siteUrl: string;
    /** What the platform's development outbox asks for; it is kept in the platform's data folder. */
    outboxToken: string;
    /** The platform's data folder: its public configuration and the demo accounts' passwords. */
    platformDataDir: string;
  }
}

const outboxTokenIn = (dataDir: string): string =>
  (JSON.parse(fs.readFileSync(path.join(dataDir, "secrets.json"), "utf8")) as { devOutboxToken: string }).devOutboxToken;

export default async function setup(project: TestProject) {
  // A developer may point the tests at a platform and UI that already run.
  const { TALVO_E2E_UI_URL: givenUi, TALVO_E2E_SITE_URL: givenSite } = process.env;
  if (givenUi && givenSite) {
    fs.mkdirSync(outputDir, { recursive: true });
    project.provide("uiUrl", givenUi);
    project.provide("siteUrl", givenSite);
    const dataDir = process.env.TALVO_PLATFORM_DATA ?? path.join(platformDir, ".data");
    project.provide("outboxToken", outboxTokenIn(dataDir));
    project.provide("platformDataDir", dataDir);
    return;
  }

  const workDir = fs.mkdtempSync(path.join(os.tmpdir(), "talvo-e2e-"));
  const uiBuildDir = path.join(workDir, "ui");
  fs.mkdirSync(outputDir, { recursive: true });
  const cleanups: (() => Promise<void> | void)[] = [() => fs.rmSync(workDir, { recursive: true, force: true })];
  const teardown = async () => {
    for (const cleanup of cleanups.reverse()) await cleanup();
  };

  try {
    const ui = await startStaticServer(uiBuildDir, await freePort());
    cleanups.push(ui.close);
    const platform = await startLocalPlatform({
      ports: {
        backend: await freePort(),
        site: await freePort(),
        api: await freePort(),
        chain: await freePort(),
        marketplace: await freePort(),
      },
      dataDir: path.join(workDir, "platform-data"),
      uiUrl: ui.url,
      logFile: path.join(outputDir, "platform.log"),
    });
    cleanups.push(platform.stop);
    await buildUi(uiBuildDir, platform.publicConfigFile);

    project.provide("uiUrl", ui.url);
    project.provide("siteUrl", platform.siteUrl);
    project.provide("outboxToken", outboxTokenIn(platform.dataDir));
    project.provide("platformDataDir", platform.dataDir);
  } catch (error) {
    await teardown();
    throw error;
  }
  return teardown;
}
