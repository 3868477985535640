import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { ensureSecrets, minisignSecretKeyPath, type Secrets } from "../shared/secrets.ts";
import { startTestSite, type TestSite } from "../site/testing.ts";
import { publishRelease } from "./releases.ts";
import { compareVersions, parseVersion } from "./versions.ts";

let site: TestSite;
let secrets: Secrets;
const archiveBytes = Buffer.from("pretend this is a signed update archive\n".repeat(100));

before(async () => {
  site = await startTestSite();
  secrets = await ensureSecrets(site.dataDir);
  const archive = path.join(site.dataDir, "talvo-0.1.6-linux-x86_64.tar.gz");
  fs.writeFileSync(archive, archiveBytes);
  await publishRelease({
    dataDir: site.dataDir,
    secretKeyFile: minisignSecretKeyPath(site.dataDir, secrets),
    archive,
    version: "0.1.6",
    notes: "Faster downloads",
    target: "linux",
    arch: "x86_64",
  });
});
after(() => site.close());

const check = (target: string, arch: string, version: string) => fetch(`${site.url}/launcher/update/${target}/${arch}/${version}`);

describe("update endpoint", () => {
  test("no update (204) when the running version is current or newer, or the platform has no build", async () => {
    for (const [target, arch, version] of [
      ["linux", "x86_64", "0.1.6"],
      ["linux", "x86_64", "0.2.0"],
      ["darwin", "aarch64", "0.1.5"],
    ]) {
      const answer = await check(target, arch, version);
      assert.equal(answer.status, 204, `${target}/${arch}/${version}`);
    }
    assert.equal((await check("linux", "x86_64", "not-a-version")).status, 400);
  });

  test("a newer version answers the updater's JSON with a signature that verifies with the public key", async () => {
    const answer = await check("linux", "x86_64", "0.1.5");
    assert.equal(answer.status, 200);
    const body = (await answer.json()) as any;
    assert.equal(body.version, "0.1.6");
    assert.equal(body.notes, "Faster downloads");
    assert.ok(!Number.isNaN(Date.parse(body.pub_date)));
    const { url, signature, size } = body.platforms["linux-x86_64"];
    assert.equal(size, archiveBytes.length);

    const download = await fetch(url);
    assert.equal(download.status, 200);
    const downloaded = Buffer.from(await download.arrayBuffer());
    assert.deepEqual(downloaded, archiveBytes);
    const resumed = await fetch(url, { headers: { range: "bytes=100-" } });
    assert.equal(resumed.status, 206);
    await resumed.arrayBuffer();

    // Verify the way the updater does: the key setting and the signature are base64 of minisign's files.
    assert.equal(secrets.minisignPublicKey.length, 152);
    const work = fs.mkdtempSync(path.join(site.dataDir, "verify-"));
    fs.writeFileSync(path.join(work, "key.pub"), Buffer.from(secrets.minisignPublicKey, "base64"));
    fs.writeFileSync(path.join(work, "update.bin"), downloaded);
    fs.writeFileSync(path.join(work, "update.bin.minisig"), Buffer.from(signature, "base64"));
    const verified = execFileSync("minisign", ["-V", "-p", path.join(work, "key.pub"), "-m", path.join(work, "update.bin")], {
      encoding: "utf8",
    });
    // The signed comment names the version, which the updater compares with the offered one.
    assert.match(verified, /Trusted comment: timestamp:\d+\tfile:talvo-0\.1\.6-linux-x86_64\.tar\.gz\tversion:0\.1\.6\n/);

    fs.writeFileSync(path.join(work, "update.bin"), Buffer.concat([downloaded, Buffer.from("tampered")]));
    assert.throws(() =>
      execFileSync("minisign", ["-V", "-q", "-p", path.join(work, "key.pub"), "-m", path.join(work, "update.bin")], { stdio: "pipe" }),
    );
  });

  test("an older version cannot be published over a newer one", async () => {
    const archive = path.join(site.dataDir, "talvo-0.1.4.tar.gz");
    fs.writeFileSync(archive, "old");
    await assert.rejects(
      publishRelease({
        dataDir: site.dataDir,
        secretKeyFile: minisignSecretKeyPath(site.dataDir, secrets),
        archive,
        version: "0.1.4",
        notes: "",
        target: "linux",
        arch: "x86_64",
      }),
      /older than the published 0.1.6/,
    );
  });

  test("version order", () => {
    const ordered = ["0.1.5", "0.1.6-beta.2", "0.1.6-beta.10", "0.1.6-rc.1", "0.1.6", "v0.1.7", "0.2.0", "1.0.0"];
    for (let i = 0; i + 1 < ordered.length; i++) {
      assert.ok(compareVersions(parseVersion(ordered[i])!, parseVersion(ordered[i + 1])!) < 0, `${ordered[i]} < ${ordered[i + 1]}`);
    }
    assert.equal(compareVersions(parseVersion("1.2.3+build.5")!, parseVersion("1.2.3")!), 0);
    assert.equal(parseVersion("1.2"), undefined);
  });
});
