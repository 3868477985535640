import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { temporaryDataDir } from "../site/testing.ts";
import { loadPiece } from "./pieces.ts";

test("a missing piece is skipped; a present piece that fails to load stops the start with its error", async () => {
  const dir = temporaryDataDir();
  fs.writeFileSync(path.join(dir, "working.mjs"), "export function start() { return 'started'; }\n");
  fs.writeFileSync(path.join(dir, "broken.mjs"), "export function start() { return ; }}\n");
  fs.writeFileSync(path.join(dir, "throwing.mjs"), "throw new Error('no database here');\n");
  fs.writeFileSync(path.join(dir, "renamed.mjs"), "export function begin() {}\n");
  const notes: string[] = [];
  const load = (file: string) => loadPiece<() => string>(dir, file, "start", (line) => notes.push(line));

  assert.equal((await load("working.mjs"))?.(), "started");
  assert.equal(await load("absent.mjs"), undefined);
  assert.match(notes.join("\n"), /absent\.mjs is not there: skipped/);
  await assert.rejects(load("broken.mjs"), /broken\.mjs could not be loaded/);
  await assert.rejects(load("throwing.mjs"), /throwing\.mjs could not be loaded: no database here/);
  await assert.rejects(load("renamed.mjs"), /renamed\.mjs has no function start/);
  assert.equal(notes.length, 1, "nothing present is skipped quietly");
  fs.rmSync(dir, { recursive: true, force: true });
});
