import { randomBytes } from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { SignJWT } from "jose";
import { signMarketplaceToken } from "../marketplace/apiToken.ts";
import { generateKeyPair, updaterPublicKey } from "../update/minisign.ts";
import { readJsonFile, writeFileAtomic } from "./files.ts";
import { PRIVATE_FOLDER_MODE } from "./privateFolder.ts";

export interface Secrets {
  betterAuthSecret: string;
  contentHmacKey: string;
  pointsJwtSecret: string;
  /** HS256 JWT signed with `pointsJwtSecret`, subject "talvo-desktop": the API key the desktop client sends. */
  pointsApiKey: string;
  /** Relative to the data folder; written from `minisignSecretKey` whenever it is missing. */
  minisignSecretKeyFile: string;
  /** The text of minisign's secret-key file, so that secrets.json alone carries every secret. */
  minisignSecretKey: string;
  /** The updater's public key setting (base64 of the minisign public-key file). */
  minisignPublicKey: string;
  /** Asked for by the development outbox (`authorization: Bearer <token>`), which lists every mailed code. */
  devOutboxToken: string;
  /** Carried by the backend's role writes to the authentication service (`AUTH_ROLE_KEY`). */
  roleWriteKey: string;
  marketplaceJwtSecret: string;
  /** HS256 JWT signed with `marketplaceJwtSecret`: the bearer token the UI sends to the marketplace service. */
  marketplaceApiToken: string;
}

export const POINTS_API_KEY_SUBJECT = "talvo-desktop";
const MINISIGN_SECRET_KEY = path.join("minisign", "updater.key");
const MINISIGN_PUBLIC_KEY = path.join("minisign", "updater.pub");

const secretsPath = (dataDir: string) => path.join(dataDir, "secrets.json");
const randomSecret = () => randomBytes(32).toString("base64url");

export async function signPointsApiKey(pointsJwtSecret: string): Promise<string> {
  return new SignJWT({})
    .setProtectedHeader({ alg: "HS256", typ: "JWT" })
    .setSubject(POINTS_API_KEY_SUBJECT)
    .setIssuedAt()
    .sign(new TextEncoder().encode(pointsJwtSecret));
}

/**
 * The updater's key pair: made once, then kept in secrets.json and written out to the files minisign
 * reads, so a copy of secrets.json in a fresh data folder signs with the same key.
 */
async function ensureMinisignKeys(dataDir: string, secrets: Partial<Secrets>): Promise<void> {
  const secretKeyFile = path.join(dataDir, MINISIGN_SECRET_KEY);
  const publicKeyFile = path.join(dataDir, MINISIGN_PUBLIC_KEY);
  if (!secrets.minisignSecretKey && secrets.minisignPublicKey && fs.existsSync(secretKeyFile)) {
    // Data folders from before the key text was kept in secrets.json.
    secrets.minisignSecretKey = fs.readFileSync(secretKeyFile, "utf8");
  }
  if (secrets.minisignSecretKey && secrets.minisignPublicKey) {
    if (!fs.existsSync(secretKeyFile)) writeFileAtomic(secretKeyFile, secrets.minisignSecretKey, 0o600);
    if (!fs.existsSync(publicKeyFile)) writeFileAtomic(publicKeyFile, Buffer.from(secrets.minisignPublicKey, "base64"));
  } else {
    const pair = await generateKeyPair(secretKeyFile, publicKeyFile);
    secrets.minisignSecretKey = fs.readFileSync(secretKeyFile, "utf8");
    secrets.minisignPublicKey = updaterPublicKey(pair.publicKeyText);
  }
  fs.chmodSync(path.dirname(secretKeyFile), 0o700);
  secrets.minisignSecretKeyFile = MINISIGN_SECRET_KEY;
}

/**
 * Reads `secrets.json`, generating whatever is missing (all of it at first start). The file is
 * readable by its owner only. Nothing here is ever committed or sent to the UI.
 */
export async function ensureSecrets(dataDir: string): Promise<Secrets> {
  fs.mkdirSync(dataDir, { recursive: true, mode: PRIVATE_FOLDER_MODE });
  fs.chmodSync(dataDir, PRIVATE_FOLDER_MODE);
  const stored = readJsonFile<Partial<Secrets>>(secretsPath(dataDir)) ?? {};
  const secrets = { ...stored };
  secrets.betterAuthSecret ??= randomSecret();
  secrets.contentHmacKey ??= randomSecret();
  secrets.devOutboxToken ??= randomSecret();
  secrets.roleWriteKey ??= randomSecret();
  if (!secrets.pointsJwtSecret) {
    secrets.pointsJwtSecret = randomSecret();
    delete secrets.pointsApiKey;
  }
  secrets.pointsApiKey ??= await signPointsApiKey(secrets.pointsJwtSecret);
  if (!secrets.marketplaceJwtSecret) {
    secrets.marketplaceJwtSecret = randomSecret();
    delete secrets.marketplaceApiToken;
  }
  secrets.marketplaceApiToken ??= await signMarketplaceToken(secrets.marketplaceJwtSecret);
  await ensureMinisignKeys(dataDir, secrets);
  const complete = secrets as Secrets;
  if (JSON.stringify(complete) !== JSON.stringify(stored)) {
    writeFileAtomic(secretsPath(dataDir), `${JSON.stringify(complete, null, 2)}\n`, 0o600);
  }
  fs.chmodSync(secretsPath(dataDir), 0o600);
  return complete;
}

export function minisignSecretKeyPath(dataDir: string, secrets: Secrets): string {
  return path.join(dataDir, secrets.minisignSecretKeyFile);
}

/** Public values for the UI build, the native build and tests. Never holds a secret. */
export interface PublicConfig {
  backendUrl: string;
  siteUrl: string;
  assetBaseUrl: string;
  pointsApiUrl: string;
  pointsApiKey: string;
  marketplaceApiUrl: string;
  marketplaceApiToken: string;
  updaterEndpoint: string;
  updaterPublicKey: string;
  devOutboxUrl: string;
  chain?: {
    rpcUrl: string;
    chainId: number;
    addresses: Record<string, string>;
    accounts?: { name: string; address: string }[];
  };
}

const publicConfigPath = (dataDir: string) => path.join(dataDir, "public-config.json");

export function readPublicConfig(dataDir: string): PublicConfig | undefined {
  return readJsonFile<PublicConfig>(publicConfigPath(dataDir));
}

/** Writes public-config.json; a chain section from an earlier run is kept when this run has none. */
export function writePublicConfig(dataDir: string, config: PublicConfig): void {
  const chain = config.chain ?? readPublicConfig(dataDir)?.chain;
  const merged: PublicConfig = chain ? { ...config, chain } : config;
  writeFileAtomic(publicConfigPath(dataDir), `${JSON.stringify(merged, null, 2)}\n`);
}
