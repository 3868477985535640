import path from "node:path";
import { fileURLToPath } from "node:url";

/** Every service listens on loopback only: this is a stand-in for the hosted platform on one machine. */
export const LOOPBACK = "127.0.0.1";

export const platformDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));

export interface PlatformConfig {
  dataDir: string;
  backendPort: number;
  sitePort: number;
  apiPort: number;
  chainPort: number;
  marketplacePort: number;
  backendUrl: string;
  siteUrl: string;
  apiUrl: string;
  marketplaceUrl: string;
  /** Where the UI runs in a browser (`TALVO_UI_URL`); relative callback addresses resolve against it. */
  uiUrl: string;
  /** The UI's own page origins: the only pages whose calls the services answer with CORS. */
  trustedOrigins: string[];
}

/**
 * The UI embedded in the desktop program (served from its own scheme) and the UI's development
 * server. Any other page (a test harness's UI on a free port) is added through `TALVO_UI_URL` or
 * `TALVO_TRUSTED_ORIGINS`; a web page of another site is never trusted.
 */
const defaultTrustedOrigins = ["talvo-app://localhost", "http://127.0.0.1:1420", "http://localhost:1420"];
const DEFAULT_UI_URL = "http://127.0.0.1:1420";

function port(env: NodeJS.ProcessEnv, name: string, fallback: number): number {
  const text = env[name];
  if (text === undefined || text === "") return fallback;
  const value = Number(text);
  if (!Number.isInteger(value) || value < 0 || value > 65535) {
    throw new Error(`${name} must be a port number (0-65535), got "${text}"`);
  }
  return value;
}

export function readPlatformConfig(env: NodeJS.ProcessEnv = process.env): PlatformConfig {
  const dataDir = path.resolve(env.TALVO_PLATFORM_DATA || path.join(platformDir, ".data"));
  const backendPort = port(env, "TALVO_BACKEND_PORT", 3210);
  const sitePort = port(env, "TALVO_SITE_PORT", 3211);
  const apiPort = port(env, "TALVO_API_PORT", 3212);
  const chainPort = port(env, "TALVO_CHAIN_PORT", 8545);
  const marketplacePort = port(env, "TALVO_MARKETPLACE_PORT", 3213);
  const uiUrl = env.TALVO_UI_URL || DEFAULT_UI_URL;
  let uiOrigin: string;
  try {
    uiOrigin = new URL(uiUrl).origin;
  } catch {
    throw new Error(`TALVO_UI_URL must be an address, got "${uiUrl}"`);
  }
  const extraOrigins = (env.TALVO_TRUSTED_ORIGINS ?? "")
    .split(",")
    .map((origin) => origin.trim())
    .filter(Boolean);
  return {
    dataDir,
    backendPort,
    sitePort,
    apiPort,
    chainPort,
    marketplacePort,
    backendUrl: `http://${LOOPBACK}:${backendPort}`,
    siteUrl: `http://${LOOPBACK}:${sitePort}`,
    apiUrl: `http://${LOOPBACK}:${apiPort}`,
    marketplaceUrl: `http://${LOOPBACK}:${marketplacePort}`,
    uiUrl,
    trustedOrigins: [...new Set([...defaultTrustedOrigins, uiOrigin, ...extraOrigins])],
  };
}
