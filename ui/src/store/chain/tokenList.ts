import { networkConfig } from "./networkConfig";

export type TokenSymbol = "POL" | "TALVO";

export interface TokenInfo {
  symbol: TokenSymbol;
  address: string;
  icon: string;
}

/** The wallet's tokens, in the order screens list them. */
export const TOKEN_LIST: readonly TokenInfo[] = [
  { symbol: "POL", address: networkConfig.polygonContractAddress, icon: "/assets/pol.webp" },
  { symbol: "TALVO", address: networkConfig.talvoTokenAddress, icon: "/assets/talvo-round.png" },
];

/** POL is the native coin: always 18 decimals. */
export const POL_DECIMALS = 18;

/** TALVO's decimals until the token contract has answered. */
export const DEFAULT_TOKEN_DECIMALS = 18;

export function tokenBySymbol(symbol: string): TokenInfo | undefined {
  return TOKEN_LIST.find((token) => token.symbol === symbol);
}
