// The functions folder stays plain Convex: it deploys unchanged, because nothing in it reaches the
// local engine, a package the deployment lacks, or node's modules outside "use node" files.
import assert from "node:assert/strict";
import fs from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, test } from "node:test";
import { BUNDLED_PACKAGES, convexModules, undeployableImports } from "./deployImports.rules.ts";

const convexDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const scratch = fs.mkdtempSync(path.join(tmpdir(), "deploy-imports-"));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

test("every module of the functions folder imports only what a Convex deployment bundles", () => {
  const modules = convexModules(convexDir);
  for (const module of ["games.ts", "schema.ts", path.join("model", "storeListings.ts")]) assert.ok(modules.includes(module), module);
  assert.ok(!modules.some((module) => module.startsWith("tests") || module.startsWith("_generated")));
  assert.deepEqual(undeployableImports(convexDir), []);
});

test("every package the functions import is a dependency the deployment installs", () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(convexDir, "..", "package.json"), "utf8")) as { dependencies: Record<string, string> };
  for (const name of BUNDLED_PACKAGES) assert.ok(manifest.dependencies[name], name);
});

const generatedServer = { "_generated/server.js": 'export { queryGeneric as query } from "convex/server";\n' };

const cases: { name: string; files: Record<string, string>; expect: string[] }[] = [
  {
    name: "the local engine, through a helper",
    files: { "games.ts": 'import { rows } from "./model/rows";\n', "model/rows.ts": 'export { openDatabase as rows } from "../../server/storage/database.ts";\n' },
    expect: ["model/rows.ts: ../../server/storage/database.ts (outside the functions folder)"],
  },
  {
    name: "a type-only import of the local engine",
    files: { "games.ts": 'import type { Backend } from "../server/index.ts";\nexport type B = Backend;\n' },
    expect: ["games.ts: ../server/index.ts (outside the functions folder)"],
  },
  {
    name: "a node module in the Convex runtime",
    files: { "files.ts": 'import {\n  readFileSync,\n} from "fs";\nexport const read = readFileSync;\n' },
    expect: ['files.ts: fs (a node module, reached from files.ts, which has no "use node")'],
  },
  {
    name: "a node module reached from a Convex-runtime module through a helper",
    files: { "chat.ts": 'export * from "./model/lookup";\n', "model/lookup.ts": 'const dns = await import("node:dns");\nexport { dns };\n' },
    expect: [
      'model/lookup.ts: node:dns (a node module, reached from chat.ts, which has no "use node")',
      // Convex bundles every file of the folder as a module of its own, helpers too.
      'model/lookup.ts: node:dns (a node module, reached from model/lookup.ts, which has no "use node")',
    ],
  },
  {
    name: "a node global in the Convex runtime",
    files: { "tokens.ts": 'export const hex = (text: string) => Buffer.from(text).toString("hex"); // not btoa\n' },
    expect: ['tokens.ts: Buffer (a node global, reached from tokens.ts, which has no "use node")'],
  },
  {
    name: "a package the deployment does not bundle",
    files: { "store.ts": 'const Database = require("better-sqlite3");\nexport { Database };\n' },
    expect: ["store.ts: better-sqlite3 (a package the deployment does not bundle)"],
  },
  {
    name: "a module that does not exist",
    files: { "games.ts": 'import "./model/missing";\n' },
    expect: ["games.ts: ./model/missing (no such file)"],
  },
  {
    name: "node modules in a \"use node\" action, Convex packages and the generated server",
    files: {
      ...generatedServer,
      "og.ts": '"use node";\nimport http from "node:http";\nexport const bytes = Buffer.alloc(1);\nimport { v } from "convex/values";\nimport { query } from "./_generated/server";\nexport { http, v, query };\n',
    },
    expect: [],
  },
  {
    name: "tests and tools, which the bundler skips, and imports named in comments",
    files: {
      "tests/harness.test.ts": 'import { startBackend } from "../../server/index.ts";\nexport { startBackend };\n',
      "notes.ts": '// import x from "../server/index.ts";\n/* require("fs") */\nexport const url = "https://example.test"; // import "fs"\n',
    },
    expect: [],
  },
];

test("imports a deployment could not bundle are found, wherever they hide", () => {
  for (const [index, { name, files, expect }] of cases.entries()) {
    const folder = path.join(scratch, `case-${index}`, "convex");
    for (const [file, text] of Object.entries(files)) {
      fs.mkdirSync(path.dirname(path.join(folder, file)), { recursive: true });
      fs.writeFileSync(path.join(folder, file), text);
    }
    assert.deepEqual(undeployableImports(folder), expect, name);
  }
});
