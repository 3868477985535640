// `_generated/` must be what `convex codegen` would write for the modules in this folder.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { test } from "node:test";
import { renderGenerated } from "./codegen.tool.ts";

const generatedDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../_generated");

test("_generated matches the modules (regenerate with convex/tests/codegen.tool.ts)", async () => {
  for (const [name, expected] of Object.entries(await renderGenerated())) {
    assert.equal(readFileSync(path.join(generatedDir, name), "utf8"), expected, name);
  }
});
