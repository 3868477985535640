import { execFile } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { promisify } from "node:util";

const run = promisify(execFile);

export interface MinisignKeyPair {
  secretKeyFile: string;
  publicKeyFile: string;
  /** The whole public-key file as written by minisign (comment line and key line). */
  publicKeyText: string;
}

async function minisign(args: string[]): Promise<void> {
  try {
    await run("minisign", args, { timeout: 60_000 });
  } catch (error) {
    const failure = error as NodeJS.ErrnoException & { stderr?: string };
    if (failure.code === "ENOENT") {
      throw new Error("minisign is not installed (Debian package \"minisign\", see scripts/apt-packages.txt)");
    }
    throw new Error(`minisign ${args[0]} failed: ${(failure.stderr || failure.message).trim()}`);
  }
}

/** Makes a key pair without a password (the release script signs unattended). */
export async function generateKeyPair(secretKeyFile: string, publicKeyFile: string): Promise<MinisignKeyPair> {
  fs.mkdirSync(path.dirname(secretKeyFile), { recursive: true, mode: 0o700 });
  fs.mkdirSync(path.dirname(publicKeyFile), { recursive: true });
  await minisign(["-G", "-W", "-f", "-s", secretKeyFile, "-p", publicKeyFile]);
  fs.chmodSync(secretKeyFile, 0o600);
  const publicKeyText = withFullKeyId(fs.readFileSync(publicKeyFile, "utf8"));
  fs.writeFileSync(publicKeyFile, publicKeyText);
  return { secretKeyFile, publicKeyFile, publicKeyText };
}

/**
 * minisign prints the key id in the comment line without leading zeros, so one key in 256 would make a
 * shorter file than the updater's fixed-length setting. The comment is untrusted and unchecked: the id
 * is written again with all 16 digits, as later minisign versions do.
 */
export function withFullKeyId(publicKeyText: string): string {
  return publicKeyText.replace(/^(untrusted comment: minisign public key )([0-9A-F]{1,15})\n/, (_, prefix: string, id: string) => `${prefix}${id.padStart(16, "0")}\n`);
}

/** Signs a file; answers the text of the signature file (untrusted comment, signature, trusted comment, global signature). */
export async function signFile(secretKeyFile: string, file: string, trustedComment: string): Promise<string> {
  const signatureFile = `${file}.minisig`;
  await minisign(["-S", "-s", secretKeyFile, "-m", file, "-x", signatureFile, "-t", trustedComment]);
  return fs.readFileSync(signatureFile, "utf8");
}

/** The updater's key setting: base64 of the whole public-key file, 152 characters for minisign's format. */
export function updaterPublicKey(publicKeyText: string): string {
  const encoded = Buffer.from(publicKeyText, "utf8").toString("base64");
  if (encoded.length !== 152) {
    throw new Error(`unexpected minisign public key file (${publicKeyText.length} bytes); expected the 113-byte format`);
  }
  return encoded;
}
