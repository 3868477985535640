import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { jwtVerify } from "jose";
import { platformDir } from "./config.ts";
import { temporaryDataDir } from "../site/testing.ts";

const initOnly = (dataDir: string) =>
  execFileSync(process.execPath, ["--import", "tsx", "main.ts", "--init-only"], {
    cwd: platformDir,
    env: { ...process.env, TALVO_PLATFORM_DATA: dataDir },
    encoding: "utf8",
  });

test("--init-only makes private secrets and a public config without them, and keeps them on the next run", async () => {
  const dataDir = temporaryDataDir();
  initOnly(dataDir);
  const secretsFile = path.join(dataDir, "secrets.json");
  assert.equal(fs.statSync(secretsFile).mode & 0o777, 0o600);
  const secrets = JSON.parse(fs.readFileSync(secretsFile, "utf8"));
  const publicText = fs.readFileSync(path.join(dataDir, "public-config.json"), "utf8");
  const config = JSON.parse(publicText);

  for (const secret of [secrets.betterAuthSecret, secrets.contentHmacKey, secrets.pointsJwtSecret, secrets.marketplaceJwtSecret]) {
    assert.ok(!publicText.includes(secret), "no secret reaches the public config");
  }
  assert.equal(config.updaterPublicKey, fs.readFileSync(path.join(dataDir, "minisign", "updater.pub")).toString("base64"));
  assert.match(Buffer.from(config.updaterPublicKey, "base64").toString(), /^untrusted comment: minisign public key [0-9A-F]{16}\nRW/);
  const { payload } = await jwtVerify(config.pointsApiKey, new TextEncoder().encode(secrets.pointsJwtSecret));
  assert.equal(payload.sub, "talvo-desktop");
  assert.equal(config.marketplaceApiUrl, "http://127.0.0.1:3213");
  await jwtVerify(config.marketplaceApiToken, new TextEncoder().encode(secrets.marketplaceJwtSecret), { audience: "marketplace-api" });
  assert.equal(config.updaterEndpoint, "http://127.0.0.1:3211/launcher/update/{{target}}/{{arch}}/{{current_version}}");

  initOnly(dataDir);
  assert.deepEqual(JSON.parse(fs.readFileSync(secretsFile, "utf8")), secrets, "a second start keeps every secret");

  // A fresh data folder seeded with a copy of secrets.json keeps the keys the builds were made with.
  const copy = temporaryDataDir();
  fs.copyFileSync(secretsFile, path.join(copy, "secrets.json"));
  initOnly(copy);
  const copied = JSON.parse(fs.readFileSync(path.join(copy, "public-config.json"), "utf8"));
  assert.equal(copied.updaterPublicKey, config.updaterPublicKey);
  assert.equal(copied.pointsApiKey, config.pointsApiKey);
  assert.equal(copied.marketplaceApiToken, config.marketplaceApiToken);
  assert.equal(fs.readFileSync(path.join(copy, "minisign", "updater.key"), "utf8"), secrets.minisignSecretKey);
  assert.equal(fs.statSync(path.join(copy, "minisign", "updater.key")).mode & 0o777, 0o600);
  for (const folder of [dataDir, copy]) fs.rmSync(folder, { recursive: true, force: true });
});

test("the data folder and everything in it are made private to their owner at start", () => {
  const dataDir = temporaryDataDir();
  const elsewhere = temporaryDataDir();
  fs.chmodSync(dataDir, 0o755);
  // What an earlier run or a start script may have left readable by everyone.
  fs.writeFileSync(path.join(dataDir, "platform.log"), "log\n", { mode: 0o644 });
  fs.mkdirSync(path.join(dataDir, "content", "objects"), { recursive: true, mode: 0o755 });
  fs.writeFileSync(path.join(dataDir, "content", "objects", "cover.svg"), "<svg/>", { mode: 0o664 });
  fs.writeFileSync(path.join(elsewhere, "shared.txt"), "not ours", { mode: 0o644 });
  fs.symlinkSync(path.join(elsewhere, "shared.txt"), path.join(dataDir, "link-out"));
  initOnly(dataDir);

  const modes = new Map<string, string>();
  const visit = (entry: string) => {
    const stat = fs.lstatSync(entry);
    if (stat.isSymbolicLink()) return;
    modes.set(path.relative(dataDir, entry) || ".", (stat.mode & 0o777).toString(8));
    if (stat.isDirectory()) for (const name of fs.readdirSync(entry)) visit(path.join(entry, name));
  };
  visit(dataDir);
  for (const [entry, mode] of modes) {
    assert.equal(mode, fs.statSync(path.join(dataDir, entry)).isDirectory() ? "700" : "600", entry);
  }
  assert.ok(modes.has("platform.log") && modes.has("secrets.json") && modes.has("public-config.json"));
  assert.equal(fs.statSync(path.join(elsewhere, "shared.txt")).mode & 0o777, 0o644, "a link out of the folder is not followed");
  for (const folder of [dataDir, elsewhere]) fs.rmSync(folder, { recursive: true, force: true });
});
