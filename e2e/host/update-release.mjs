// The release side of the update tests: portable bundles of the program under test and of a newer
// version of it, published on the test platform's update endpoint the way a release is.
import { execFile } from "node:child_process";
import { createHash } from "node:crypto";
import { copyFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { promisify } from "node:util";

import { programPath, repositoryRoot } from "./program.mjs";

const run = promisify(execFile);
export const NAME = "talvo-games-and-clubs";
const BIG_OUTPUT = { maxBuffer: 16 * 1024 * 1024 };

export const sha256 = (file) => createHash("sha256").update(readFileSync(file)).digest("hex");

export async function programVersion(program) {
  const { stdout } = await run(program, ["--invoke", "plugin:app|version", "{}"]);
  return JSON.parse(stdout.trim().split("\n").at(-1));
}

const nextPatch = (version) => version.replace(/\d+$/, (patch) => String(Number(patch) + 1));

async function packagePortable(output, extra = []) {
  // The program under test comes from a configured build folder; a newer version is that build
  // relinked with another version number.
  const { stdout } = await run(
    path.join(repositoryRoot, "scripts/package.sh"),
    [path.dirname(programPath), output, "--portable-only", ...extra],
    BIG_OUTPUT,
  );
  const [folder, archive] = stdout.trim().split("\n");
  return { folder, archive, program: path.join(folder, NAME) };
}

/** The first version's bundle (the program under test) and the next version's, in a scratch folder. */
export async function makeBundles() {
  const work = mkdtempSync(path.join(tmpdir(), "talvo-update-"));
  const first = await packagePortable(path.join(work, "first"));
  first.version = await programVersion(first.program);
  const next = await packagePortable(path.join(work, "next"), ["--version", nextPatch(first.version)]);
  next.version = await programVersion(next.program);
  return { work, first, next, remove: () => rmSync(work, { recursive: true, force: true }) };
}

/** Puts a fresh copy of a bundle folder at `place` (replacing what is there) and answers its program. */
export function installBundle(bundle, place) {
  rmSync(place, { recursive: true, force: true });
  cpSync(bundle.folder, place, { recursive: true, preserveTimestamps: true });
  return path.join(place, NAME);
}

/** The published release on a platform's data folder, with ways to spoil it as an attacker would. */
export async function publish(platform, bundle) {
  await run(path.join(repositoryRoot, "scripts/release.sh"), [bundle.archive, "--notes", "Faster downloads"], {
    env: { ...process.env, TALVO_PLATFORM_DATA: platform.dataDir },
    ...BIG_OUTPUT,
  });
  const releaseDir = path.join(platform.dataDir, "release");
  const manifestPath = path.join(releaseDir, "latest.json");
  const genuineManifest = readFileSync(manifestPath, "utf8");
  const manifest = JSON.parse(genuineManifest);
  const [entry] = Object.values(manifest.platforms);
  const published = path.join(releaseDir, entry.file);
  const signedComment = Buffer.from(entry.signature, "base64").toString("utf8").split("\n")[2];
  return {
    manifest,
    /** One byte of the served archive changed, its length kept. */
    tamper() {
      const bytes = readFileSync(published);
      bytes[bytes.length >> 1] ^= 0x55;
      writeFileSync(published, bytes);
    },
    /** The genuine archive signed by a key the program does not trust, with the same trusted comment. */
    async signWithOtherKey() {
      const keys = mkdtempSync(path.join(tmpdir(), "talvo-other-key-"));
      try {
        const secret = path.join(keys, "other.key");
        await run("minisign", ["-G", "-W", "-f", "-s", secret, "-p", path.join(keys, "other.pub")]);
        const copy = path.join(keys, path.basename(published));
        copyFileSync(bundle.archive, copy);
        await run("minisign", ["-S", "-s", secret, "-m", copy, "-t", signedComment.replace(/^trusted comment: /, "")]);
        const forged = JSON.parse(genuineManifest);
        Object.values(forged.platforms)[0].signature = readFileSync(`${copy}.minisig`).toString("base64");
        copyFileSync(bundle.archive, published);
        writeFileSync(manifestPath, JSON.stringify(forged));
      } finally {
        rmSync(keys, { recursive: true, force: true });
      }
    },
    restoreGenuine() {
      copyFileSync(bundle.archive, published);
      writeFileSync(manifestPath, genuineManifest);
    },
  };
}
