// The network record of each deployment stage: chain parameters, JSON-RPC endpoint, the wallet
// extension and the platform's contract addresses. local and DEV point at the chain the build was
// configured with (the local platform's by default); STG and PROD take their addresses from build settings.
import {
  currentEnvironment,
  explorerBaseUrls,
  walletExtensionIds,
  type EnvironmentName,
} from "../../core/config/environment";

export const CONTRACT_KEYS = [
  "polygonContractAddress",
  "talvoTokenAddress",
  "grovehallNftAddress",
  "nftTransferAddress",
  "grovehallDropAddress",
  "multiTransferAddress",
  "nftAuctionAddress",
  "playRegistryAddress",
] as const;

export type ContractKey = (typeof CONTRACT_KEYS)[number];
export type ContractAddresses = Record<ContractKey, string>;

export interface NetworkConfig extends ContractAddresses {
  chainName: string;
  /** Decimal chain id. */
  polygonChainId: string;
  polygonChainIdHex: string;
  rpcUrl: string;
  /** The first entry is the explorer used for transaction and address links. */
  blockExplorerUrls: string[];
  /** The wallet extension's id. */
  talvoWalletAddress: string;
  /** The extension's store page; the id is appended. */
  talvoWalletUrl: string;
}

const EXTENSION_STORE_PAGE = "https://chromewebstore.google.com/detail/";

/** POL is the network's native coin; wallets list it under its system-contract address. */
const POL_SYSTEM_CONTRACT = "0x0000000000000000000000000000000000001010";

const network = (chainName: string, chainId: number) => ({
  chainName,
  polygonChainId: String(chainId),
  polygonChainIdHex: `0x${chainId.toString(16)}`,
});

const TEST_NETWORK = network("Polygon Amoy Testnet", 80002);
const MAIN_NETWORK = network("Polygon Mainnet", 137);
/** The chain the build was configured with: the test network's id unless the setting names another. */
const DEVELOPMENT_NETWORK = network(TEST_NETWORK.chainName, Number(import.meta.env.VITE_CHAIN_ID) || 80002);

/**
 * Reads a JSON object of contract addresses (a build setting). Keys it does not name stay empty, and
 * builders that need them fail with a clear message instead of sending to a wrong address.
 */
export function parseContractAddresses(json: string | undefined): ContractAddresses {
  let parsed: Record<string, unknown> = {};
  if (json) {
    try {
      const value: unknown = JSON.parse(json);
      if (value && typeof value === "object") parsed = value as Record<string, unknown>;
    } catch {
      console.error("[web3] contract addresses setting is not valid JSON; contracts stay unconfigured");
    }
  }
  const addresses = {} as ContractAddresses;
  for (const key of CONTRACT_KEYS) {
    const value = parsed[key];
    addresses[key] = typeof value === "string" ? value : "";
  }
  if (!addresses.polygonContractAddress) addresses.polygonContractAddress = POL_SYSTEM_CONTRACT;
  return addresses;
}

function record(
  environment: EnvironmentName,
  chain: typeof TEST_NETWORK,
  rpcUrl: string,
  addresses: ContractAddresses,
): NetworkConfig {
  return {
    ...chain,
    rpcUrl,
    blockExplorerUrls: [explorerBaseUrls[environment]],
    talvoWalletAddress: walletExtensionIds[environment],
    talvoWalletUrl: EXTENSION_STORE_PAGE,
    ...addresses,
  };
}

const developmentAddresses = parseContractAddresses(import.meta.env.VITE_CHAIN_ADDRESSES);

export const networkConfigs: Readonly<Record<EnvironmentName, NetworkConfig>> = {
  local: record("local", DEVELOPMENT_NETWORK, import.meta.env.VITE_CHAIN_RPC_URL, developmentAddresses),
  DEV: record("DEV", DEVELOPMENT_NETWORK, import.meta.env.VITE_CHAIN_RPC_URL, developmentAddresses),
  STG: record(
    "STG",
    TEST_NETWORK,
    import.meta.env.VITE_STG_CHAIN_RPC_URL || "https://rpc-amoy.polygon.technology",
    parseContractAddresses(import.meta.env.VITE_STG_CHAIN_ADDRESSES),
  ),
  PROD: record(
    "PROD",
    MAIN_NETWORK,
    import.meta.env.VITE_PROD_CHAIN_RPC_URL || "https://polygon-rpc.com",
    parseContractAddresses(import.meta.env.VITE_PROD_CHAIN_ADDRESSES),
  ),
};

/** The record of a stage; an unknown stage falls back to DEV. */
export function networkConfigFor(environment: string): NetworkConfig {
  return networkConfigs[environment as EnvironmentName] ?? networkConfigs.DEV;
}

/** The network of this build, fixed for the life of the page. */
export const networkConfig: NetworkConfig = networkConfigFor(currentEnvironment);

/** A configured contract address, or a clear error when the build has none. */
export function contractAddress(key: ContractKey, config: NetworkConfig = networkConfig): string {
  const address = config[key];
  if (!address) throw new Error(`The ${key} contract is not configured for ${config.chainName}`);
  return address;
}
