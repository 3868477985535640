// The deployment stage and the tables that differ per stage. The build fixes the stage to "DEV".

export type EnvironmentName = "local" | "DEV" | "STG" | "PROD";

type PerEnvironment<T> = Readonly<Record<EnvironmentName, T>>;

export const currentEnvironment: EnvironmentName = "DEV";

const TEST_NETWORK_EXPLORER = "https://amoy.polygonscan.com";
const MAIN_NETWORK_EXPLORER = "https://polygonscan.com";
const TEST_EXTENSION_ID = "hdkgjpmoaamhjnkglcdlhkmnkbldgbam";
const PRODUCTION_EXTENSION_ID = "mjfemmlhcbbeclbkpngnnpplcdpbfdcj";

export const chainDisplayNames: PerEnvironment<string> = {
  local: "Polygon Amoy",
  DEV: "Polygon Amoy",
  STG: "Polygon Mainnet",
  PROD: "Polygon Mainnet",
};

export const explorerBaseUrls: PerEnvironment<string> = {
  local: TEST_NETWORK_EXPLORER,
  DEV: TEST_NETWORK_EXPLORER,
  STG: MAIN_NETWORK_EXPLORER,
  PROD: MAIN_NETWORK_EXPLORER,
};

export const communitySiteUrls: PerEnvironment<string> = {
  local: "http://localhost:8081",
  DEV: "https://community-dev.talvo.gg",
  STG: "https://community-stg.talvo.gg",
  PROD: "https://community.talvo.gg",
};

export const walletExtensionIds: PerEnvironment<string> = {
  local: TEST_EXTENSION_ID,
  DEV: TEST_EXTENSION_ID,
  STG: PRODUCTION_EXTENSION_ID,
  PROD: PRODUCTION_EXTENSION_ID,
};

export const chainDisplayName = chainDisplayNames[currentEnvironment];
export const explorerBaseUrl = explorerBaseUrls[currentEnvironment];
export const communitySiteUrl = communitySiteUrls[currentEnvironment];
export const walletExtensionId = walletExtensionIds[currentEnvironment];

/** Explorer page of a contract or account. */
export const explorerAddressUrl = (address: string) => `${explorerBaseUrl}/address/${address}`;

/** Explorer page of a transaction. */
export const explorerTransactionUrl = (hash: string) => `${explorerBaseUrl}/tx/${hash}`;

/** A club's page on the community site. */
export const communityClubUrl = (clubId: string) => `${communitySiteUrl}/clubs/${clubId}`;
