// The wallet's POL and TALVO balances, read straight from the chain.
import { BigNumber, utils } from "ethers";
import { chainProvider, type ChainNode } from "./chainProvider";
import { erc20Interface } from "./contracts";
import { networkConfig } from "./networkConfig";
import { POL_DECIMALS, type TokenSymbol } from "./tokenList";

/** An amount in a token's smallest unit, with the decimals it is counted in. */
export interface TokenAmount {
  units: BigNumber;
  decimals: number;
}

export interface WalletBalances {
  pol: number;
  talvo: number;
  /** The same balances without rounding, for MAX and comparisons. */
  exact: Record<TokenSymbol, TokenAmount>;
}

export const ZERO_BALANCES: WalletBalances = {
  pol: 0,
  talvo: 0,
  exact: {
    POL: { units: BigNumber.from(0), decimals: POL_DECIMALS },
    TALVO: { units: BigNumber.from(0), decimals: POL_DECIMALS },
  },
};

export const amountAsNumber = ({ units, decimals }: TokenAmount) => Number(utils.formatUnits(units, decimals));

async function callToken(node: ChainNode, token: string, name: "balanceOf" | "decimals", args: unknown[]) {
  if (!token) throw new Error(`The TALVO token is not configured for ${networkConfig.chainName}`);
  const data = erc20Interface.encodeFunctionData(name, args);
  return erc20Interface.decodeFunctionResult(name, await node.call({ to: token, data }))[0];
}

/** Reads balances of one token contract; the token's decimals are read once and shared. */
export function createBalanceReader(node: ChainNode, tokenAddress: string) {
  let decimals: Promise<number> | null = null;

  function tokenDecimals(): Promise<number> {
    if (!decimals) {
      decimals = callToken(node, tokenAddress, "decimals", []).then(Number);
      // A failed read is forgotten, so that the next one asks again.
      decimals.catch(() => (decimals = null));
    }
    return decimals;
  }

  async function readBalances(address: string): Promise<WalletBalances> {
    const [polUnits, talvoUnits, talvoDecimals] = await Promise.all([
      node.getBalance(address),
      callToken(node, tokenAddress, "balanceOf", [address]) as Promise<BigNumber>,
      tokenDecimals(),
    ]);
    const exact = {
      POL: { units: polUnits, decimals: POL_DECIMALS },
      TALVO: { units: talvoUnits, decimals: talvoDecimals },
    };
    return { pol: amountAsNumber(exact.POL), talvo: amountAsNumber(exact.TALVO), exact };
  }

  return { readBalances, tokenDecimals };
}

export const walletBalanceReader = createBalanceReader(chainProvider, networkConfig.talvoTokenAddress);
