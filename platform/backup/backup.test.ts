// An online backup taken while writers commit restores to a consistent state, and restore never
// replaces a data folder in use or one that holds data unless told to (keeping it aside).
import Database from "better-sqlite3";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import fs from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, test } from "node:test";
import { startBackend, type Backend } from "../server/index.ts";
import { backupDataFolder } from "./backupDataFolder.ts";
import { listFiles, MANIFEST_FILE } from "./dataFolder.ts";
import { Replace, restoreDataFolder } from "./restoreDataFolder.ts";

const HERE = path.dirname(fileURLToPath(import.meta.url));
const FIXTURE_CONVEX_DIR = path.join(HERE, "fixture", "convex");
const WRITERS = ["ada", "ben", "cyd"];
const CONTENT_OBJECT = path.join("content", "objects", "games", "cover.png");

const scratch = fs.mkdtempSync(path.join(tmpdir(), "backup-test-"));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

function openBackend(dataDir: string): Promise<Backend> {
  return startBackend({
    port: 0,
    dataDir,
    convexDir: FIXTURE_CONVEX_DIR,
    env: {},
    auth: { issuer: "http://127.0.0.1:1", jwksUrl: "http://127.0.0.1:1/jwks", audience: "convex" },
  });
}

function runCommand(script: string, args: string[], dataDir: string): Promise<{ code: number | null; output: string }> {
  const child = spawn(process.execPath, ["--import", "tsx", path.join(HERE, script), ...args], {
    cwd: path.dirname(HERE),
    env: { ...process.env, TALVO_PLATFORM_DATA: dataDir },
    stdio: ["ignore", "pipe", "pipe"],
  });
  let output = "";
  child.stdout.on("data", (chunk) => (output += chunk));
  child.stderr.on("data", (chunk) => (output += chunk));
  return new Promise((resolve) => child.on("close", (code) => resolve({ code, output })));
}

/** A data folder as the platform leaves it: secrets, a content object, the backend and a second database. */
function makeDataFolder(name: string): string {
  const dataDir = path.join(scratch, name);
  fs.mkdirSync(path.dirname(path.join(dataDir, CONTENT_OBJECT)), { recursive: true });
  fs.writeFileSync(path.join(dataDir, "secrets.json"), JSON.stringify({ contentHmacKey: name }));
  fs.writeFileSync(path.join(dataDir, CONTENT_OBJECT), `cover of ${name}`);
  fs.writeFileSync(path.join(dataDir, "platform.log"), "log lines are not kept\n");
  fs.mkdirSync(path.join(dataDir, "chain"));
  fs.writeFileSync(path.join(dataDir, "chain", "anvil.pid"), "4242\n");
  // A link out of the data folder is not the platform's to copy.
  fs.writeFileSync(path.join(scratch, `${name}-elsewhere.txt`), "someone else's file");
  fs.symlinkSync(path.join(scratch, `${name}-elsewhere.txt`), path.join(dataDir, "content", "objects", "elsewhere.png"));
  return dataDir;
}

/** Every index of every table holds one entry per document, and no entry names a missing document. */
function assertIndexesAgree(backendFile: string): void {
  const db = new Database(backendFile, { readonly: true });
  try {
    const rows = db
      .prepare(
        `SELECT d.name AS name,
           (SELECT count(*) FROM index_entries e WHERE e.index_name = d.name) AS entries,
           (SELECT count(*) FROM documents doc JOIN tables t ON t.number = doc.table_number
              WHERE t.name = substr(d.name, 1, instr(d.name, '.') - 1)) AS documents
         FROM index_definitions d`,
      )
      .all() as { name: string; entries: number; documents: number }[];
    assert.ok(rows.some((row) => row.name === "entries.by_writer_seq"));
    for (const row of rows) assert.equal(row.entries, row.documents, `index ${row.name}`);
    const dangling = db.prepare("SELECT count(*) AS n FROM index_entries e LEFT JOIN documents d ON d.id = e.doc_id WHERE d.id IS NULL").get() as { n: number };
    assert.equal(dangling.n, 0);
  } finally {
    db.close();
  }
}

test("a backup taken while writers commit restores whole: no torn write, no gap, and the backend serves it", async () => {
  const dataDir = makeDataFolder("live");
  const backend = await openBackend(dataDir);
  // A second database written by its own connection, as the auth and points services do.
  const side = new Database(path.join(dataDir, "api.sqlite"));
  side.pragma("journal_mode = WAL");
  side.exec("CREATE TABLE ticks (seq INTEGER PRIMARY KEY)");
  const tick = side.prepare("INSERT INTO ticks (seq) VALUES (?)");

  const acknowledged = new Map(WRITERS.map((writer) => [writer, 0]));
  let ticks = 0;
  let writing = true;
  const writers = WRITERS.map(async (writer) => {
    while (writing) {
      await backend.runMutation("ledger:append", { writer, seq: acknowledged.get(writer)! });
      acknowledged.set(writer, acknowledged.get(writer)! + 1);
      tick.run(ticks++);
      // In-process mutations resolve without a turn of the event loop; let timers and the child run.
      await new Promise((resolve) => setImmediate(resolve));
    }
  });
  while (Math.min(...acknowledged.values()) < 100) await new Promise((resolve) => setTimeout(resolve, 10));
  const before = new Map(acknowledged);
  const ticksBefore = ticks;

  const backupDir = path.join(scratch, "backup");
  const backup = await runCommand("backupCommand.ts", [backupDir], dataDir);
  const writtenDuringBackup = Math.min(...WRITERS.map((writer) => acknowledged.get(writer)! - before.get(writer)!));
  writing = false;
  await Promise.all(writers);
  side.close();
  assert.equal(backup.code, 0, backup.output);
  assert.ok(writtenDuringBackup > 0, "the writers went on while the backup ran");
  // The log, a run's process id, links and SQLite's side files stay out; the snapshots hold the side files' content.
  assert.deepEqual(listFiles(backupDir), ["api.sqlite", "backend.sqlite", MANIFEST_FILE, CONTENT_OBJECT, "secrets.json"].sort());

  // Restoring into the folder this process still serves from is refused, and changes nothing.
  const refused = await runCommand("restoreCommand.ts", [backupDir, "--force"], dataDir);
  assert.equal(refused.code, 1);
  assert.match(refused.output, /in use by process .*stop it before restoring/);
  assert.equal(((await backend.runQuery("ledger:written", { writer: "ada" })) as { count: number }).count, acknowledged.get("ada"));
  await backend.close();

  const restoredDir = path.join(scratch, "restored");
  const restore = await runCommand("restoreCommand.ts", [backupDir], restoredDir);
  assert.equal(restore.code, 0, restore.output);
  assertIndexesAgree(path.join(restoredDir, "backend.sqlite"));
  assert.equal(fs.readFileSync(path.join(restoredDir, CONTENT_OBJECT), "utf8"), "cover of live");
  assert.equal(fs.statSync(path.join(restoredDir, "secrets.json")).mode & 0o777, 0o600);

  const restoredTicks = new Database(path.join(restoredDir, "api.sqlite"), { readonly: true });
  const seqs = (restoredTicks.prepare("SELECT seq FROM ticks ORDER BY seq").pluck().all() as number[]);
  restoredTicks.close();
  assert.ok(seqs.length >= ticksBefore);
  assert.deepEqual(seqs, [...seqs.keys()]);

  const restored = await openBackend(restoredDir);
  try {
    for (const writer of WRITERS) {
      const { seqs: written, count } = (await restored.runQuery("ledger:written", { writer })) as { seqs: number[]; count: number };
      assert.deepEqual(written, [...written.keys()], `${writer}'s entries are a prefix without gaps`);
      assert.equal(count, written.length, `${writer}'s total was written in the same transaction as its entries`);
      assert.ok(written.length >= before.get(writer)!, `${writer}'s writes acknowledged before the backup are in it`);
      assert.ok(written.length <= acknowledged.get(writer)!);
    }
    await restored.runMutation("ledger:append", { writer: "ada", seq: -1 });
  } finally {
    await restored.close();
  }
});

test("restore refuses an unfinished backup and a data folder with data unless forced, keeping the old one aside", async () => {
  const source = makeDataFolder("source");
  const backupDir = path.join(scratch, "second-backup");
  await backupDataFolder(source, backupDir, () => {});

  const target = makeDataFolder("target");
  const unfinished = path.join(scratch, "unfinished");
  fs.cpSync(backupDir, unfinished, { recursive: true });
  fs.rmSync(path.join(unfinished, MANIFEST_FILE));

  const lacking = path.join(scratch, "lacking");
  fs.cpSync(backupDir, lacking, { recursive: true });
  fs.writeFileSync(path.join(lacking, MANIFEST_FILE), JSON.stringify({ format: 1, databases: ["backend.sqlite"], files: 1 }));
  const damaged = path.join(scratch, "damaged");
  fs.cpSync(backupDir, damaged, { recursive: true });
  fs.writeFileSync(path.join(damaged, "auth.sqlite"), "not a database, but named like one");

  const cases = [
    { name: "an unfinished backup", backup: unfinished, replace: Replace.KeepAside, expect: /not a complete backup/ },
    { name: "a backup without a database it lists", backup: lacking, replace: Replace.KeepAside, expect: /lacks backend.sqlite/ },
    { name: "a damaged database", backup: damaged, replace: Replace.KeepAside, expect: /not a database|damaged/ },
    { name: "a data folder that holds data", backup: backupDir, replace: Replace.Refuse, expect: /already holds data: pass --force/ },
    { name: "a backup inside the data folder", backup: path.join(target, "content"), replace: Replace.KeepAside, expect: /separate folders/ },
  ];
  for (const { name, backup, replace, expect } of cases) {
    assert.throws(() => restoreDataFolder(backup, target, replace), expect, name);
    assert.equal(fs.readFileSync(path.join(target, CONTENT_OBJECT), "utf8"), "cover of target", name);
  }

  // A backup from elsewhere may hold links; what they point at never enters the data folder.
  const outside = path.join(scratch, "outside-secret.txt");
  fs.writeFileSync(outside, "not for the data folder");
  fs.symlinkSync(outside, path.join(backupDir, "content", "objects", "games", "linked.png"));

  const { keptAside } = restoreDataFolder(backupDir, target, Replace.KeepAside);
  assert.ok(!fs.existsSync(path.join(target, "content", "objects", "games", "linked.png")));
  assert.equal(fs.readFileSync(path.join(target, CONTENT_OBJECT), "utf8"), "cover of source");
  assert.ok(keptAside);
  assert.equal(fs.readFileSync(path.join(keptAside, CONTENT_OBJECT), "utf8"), "cover of target");
});

test("backup refuses a target that holds files or lies inside the data folder", async () => {
  const dataDir = makeDataFolder("refusing");
  const occupied = path.join(scratch, "occupied");
  fs.mkdirSync(occupied);
  fs.writeFileSync(path.join(occupied, "keep.txt"), "mine");
  const cases = [
    { target: occupied, expect: /is not empty/ },
    { target: path.join(dataDir, "backups"), expect: /cannot go inside the data folder/ },
  ];
  for (const { target, expect } of cases) await assert.rejects(backupDataFolder(dataDir, target, () => {}), expect);
  assert.equal(fs.readFileSync(path.join(occupied, "keep.txt"), "utf8"), "mine");
  assert.ok(!fs.existsSync(path.join(dataDir, "backups")));
});
