// The program opens its window on the embedded UI, and the page finds the host's bridge.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { privateHome, programPath, repositoryRoot } from "./program.mjs";
import { startProgram } from "./webdriver.mjs";

let session;
let home;

before(async () => {
  home = privateHome();
  session = await startProgram({ program: programPath, env: home.env });
});

after(async () => {
  await session?.close();
  home?.remove();
});

test("the window shows the embedded UI with the bridge in place", async () => {
  assert.match(await session.url(), /^talvo-app:\/\/localhost\//);
  await session.waitUntil("return document.readyState === 'complete' && document.body.children.length > 0");
  const status = await session.evaluate("return await window.__TALVO_HOST__.invoke('pyrel_node_status', {})");
  assert.equal(status.status, "NOT READY");
  // A client-side route reloads into the same page.
  await session.navigate("talvo-app://localhost/library");
  await session.waitUntil("return document.readyState === 'complete' && !!window.__TALVO_HOST__");
  const shots = path.join(repositoryRoot, "e2e/out");
  mkdirSync(shots, { recursive: true });
  writeFileSync(path.join(shots, "window.png"), await session.screenshot());
});
