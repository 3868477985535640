import fs from "node:fs";
import path from "node:path";
import { readJsonFile, writeFileAtomic } from "../shared/files.ts";
import { signFile } from "./minisign.ts";
import { compareVersions, parseVersion } from "./versions.ts";

/** What `release/latest.json` records: the newest version and its signed archive per platform. */
export interface ReleaseManifest {
  version: string;
  notes: string;
  pub_date: string;
  platforms: Record<string, { file: string; signature: string; size?: number }>;
}

export const platformKey = (target: string, arch: string) => `${target}-${arch}`;
const NAME_PART = /^[a-z0-9_]+$/;
export const FILE_NAME = /^[A-Za-z0-9._-]+$/;

export function releaseDir(dataDir: string): string {
  return path.join(dataDir, "release");
}

export function readManifest(dataDir: string): ReleaseManifest | undefined {
  return readJsonFile<ReleaseManifest>(path.join(releaseDir(dataDir), "latest.json"));
}

/**
 * What the signature vouches for besides the bytes: tab-separated `name:value` fields. The desktop
 * updater refuses an archive whose signed `version` is not the version the endpoint offers, so an
 * old release and its genuine signature cannot be served again as a newer one.
 */
export function trustedComment(timestamp: number, fileName: string, version: string): string {
  return `timestamp:${timestamp}\tfile:${fileName}\tversion:${version}`;
}

export interface PublishRequest {
  dataDir: string;
  secretKeyFile: string;
  archive: string;
  version: string;
  notes: string;
  target: string;
  arch: string;
}

/**
 * Copies an update archive into the release folder, signs it with minisign and makes it the latest
 * release for its platform. Publishing the same version for another platform adds to that release.
 */
export async function publishRelease(request: PublishRequest): Promise<ReleaseManifest> {
  const version = parseVersion(request.version);
  if (!version) throw new Error(`"${request.version}" is not a version (expected e.g. 0.1.6)`);
  if (!NAME_PART.test(request.target) || !NAME_PART.test(request.arch)) {
    throw new Error("target and arch must be lower-case names such as linux and x86_64");
  }
  const fileName = path.basename(request.archive);
  if (!FILE_NAME.test(fileName)) throw new Error(`archive name "${fileName}" may hold only letters, digits, ".", "_" and "-"`);
  if (!fs.statSync(request.archive).isFile()) throw new Error(`${request.archive} is not a file`);

  const previous = readManifest(request.dataDir);
  const previousVersion = previous && parseVersion(previous.version);
  const order = previousVersion ? compareVersions(version, previousVersion) : 1;
  if (order < 0) throw new Error(`version ${request.version} is older than the published ${previous!.version}`);

  const versionName = request.version.replace(/^v/, "");
  const relativeFile = `${versionName}/${fileName}`;
  const target = path.join(releaseDir(request.dataDir), versionName, fileName);
  fs.mkdirSync(path.dirname(target), { recursive: true });
  fs.copyFileSync(request.archive, target);
  const timestamp = Math.floor(Date.now() / 1000);
  const signatureText = await signFile(request.secretKeyFile, target, trustedComment(timestamp, fileName, versionName));

  const manifest: ReleaseManifest = {
    version: versionName,
    notes: request.notes,
    pub_date: new Date(timestamp * 1000).toISOString(),
    platforms: {
      ...(order === 0 ? previous!.platforms : {}),
      [platformKey(request.target, request.arch)]: {
        file: relativeFile,
        signature: Buffer.from(signatureText, "utf8").toString("base64"),
        size: fs.statSync(target).size,
      },
    },
  };
  writeFileAtomic(path.join(releaseDir(request.dataDir), "latest.json"), `${JSON.stringify(manifest, null, 2)}\n`);
  return manifest;
}
