// Build settings that default to the local platform. An explicit VITE_* variable always wins; next comes
// the local platform's public-config.json (written by `platform/main.ts`), then the platform's fixed
// loopback addresses.
import fs from "node:fs";
import path from "node:path";

interface PublicConfig {
  backendUrl?: string;
  siteUrl?: string;
  assetBaseUrl?: string;
  pointsApiUrl?: string;
  pointsApiKey?: string;
  marketplaceApiUrl?: string;
  marketplaceApiToken?: string;
  chain?: { rpcUrl?: string; chainId?: number; addresses?: Record<string, string> };
}

const LOCAL_DEFAULTS = {
  VITE_BACKEND_URL: "http://127.0.0.1:3210",
  VITE_SITE_URL: "http://127.0.0.1:3211",
  VITE_ASSET_BASE_URL: "http://127.0.0.1:3211/storage/o",
  VITE_POINTS_API_URL: "http://127.0.0.1:3212",
  VITE_POINTS_API_KEY: "",
  VITE_MARKETPLACE_API_URL: "http://127.0.0.1:3213",
  VITE_MARKETPLACE_API_TOKEN: "",
  VITE_CHAIN_RPC_URL: "http://127.0.0.1:8545",
  VITE_CHAIN_ID: "80002",
  VITE_CHAIN_ADDRESSES: "{}",
};

export type BuildSettingName = keyof typeof LOCAL_DEFAULTS;

/** The public-config.json to read: TALVO_PUBLIC_CONFIG ("none" skips it), else the platform data folder. */
export function publicConfigPath(env: NodeJS.ProcessEnv, repositoryRoot: string): string | undefined {
  if (env.TALVO_PUBLIC_CONFIG === "none") return undefined;
  if (env.TALVO_PUBLIC_CONFIG) return path.resolve(env.TALVO_PUBLIC_CONFIG);
  const dataDir = env.TALVO_PLATFORM_DATA || path.join(repositoryRoot, "platform", ".data");
  return path.join(path.resolve(dataDir), "public-config.json");
}

function readPublicConfig(file: string | undefined): PublicConfig {
  if (!file || !fs.existsSync(file)) return {};
  try {
    return JSON.parse(fs.readFileSync(file, "utf8")) as PublicConfig;
  } catch (error) {
    throw new Error(`${file} is not valid JSON: ${(error as Error).message}`);
  }
}

function fromPublicConfig(config: PublicConfig): Partial<Record<BuildSettingName, string>> {
  return {
    VITE_BACKEND_URL: config.backendUrl,
    VITE_SITE_URL: config.siteUrl,
    VITE_ASSET_BASE_URL: config.assetBaseUrl,
    VITE_POINTS_API_URL: config.pointsApiUrl,
    VITE_POINTS_API_KEY: config.pointsApiKey,
    VITE_MARKETPLACE_API_URL: config.marketplaceApiUrl,
    VITE_MARKETPLACE_API_TOKEN: config.marketplaceApiToken,
    VITE_CHAIN_RPC_URL: config.chain?.rpcUrl,
    VITE_CHAIN_ID: config.chain?.chainId === undefined ? undefined : String(config.chain.chainId),
    VITE_CHAIN_ADDRESSES: config.chain?.addresses ? JSON.stringify(config.chain.addresses) : undefined,
  };
}

/** Every build setting with its value: explicit variable, else public config, else the loopback default. */
export function resolveBuildSettings(
  explicit: Record<string, string | undefined>,
  publicConfigFile: string | undefined,
): Record<BuildSettingName, string> {
  const fromFile = fromPublicConfig(readPublicConfig(publicConfigFile));
  const settings = {} as Record<BuildSettingName, string>;
  for (const name of Object.keys(LOCAL_DEFAULTS) as BuildSettingName[]) {
    settings[name] = explicit[name] || fromFile[name] || LOCAL_DEFAULTS[name];
  }
  return settings;
}
