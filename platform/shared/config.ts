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
  backendUrl: string;
  siteUrl: string;
  apiUrl: string;
  /** Origins (Better Auth patterns) whose pages may call the site with credentials. */
  trustedOrigins: string[];
}

/**
 * Pages served by the UI's development server or a local preview on any loopback port, and the UI
 * embedded in the desktop program (served from its own scheme).
 */
const defaultTrustedOrigins = ["http://localhost:*", "http://127.0.0.1:*", "talvo-app://localhost"];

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
    backendUrl: `http://${LOOPBACK}:${backendPort}`,
    siteUrl: `http://${LOOPBACK}:${sitePort}`,
    apiUrl: `http://${LOOPBACK}:${apiPort}`,
    trustedOrigins: [...defaultTrustedOrigins, ...extraOrigins],
  };
}
