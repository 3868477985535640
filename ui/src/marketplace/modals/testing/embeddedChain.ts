// The embedded wallet and the chain node as the NFT dialog tests need them: the host signs with a
// test key, the node estimates, reports fees and records what is broadcast.
import { BigNumber, utils, type Wallet } from "ethers";
import { vi } from "vitest";
import { installFakeHost } from "../../../core/host/testing/fakeHost";
import { chainProvider } from "../../../store/chain/chainProvider";

export function embeddedWalletHost(key: Wallet, unlocked = true) {
  return installFakeHost({
    wallet_is_unlocked: () => unlocked,
    wallet_try_auto_unlock: () => null,
    wallet_sign_hash: ({ hashHex }) => {
      if (!unlocked) throw "Wallet is locked. Please unlock first.";
      const signature = key._signingKey().signDigest(hashHex as string);
      return { v: signature.recoveryParam, r: signature.r, s: signature.s };
    },
  });
}

/** Stubs the node; answers the signed transactions broadcast so far. */
export function stubChainNode(gas: number): string[] {
  const broadcasts: string[] = [];
  vi.spyOn(chainProvider, "estimateGas").mockResolvedValue(BigNumber.from(gas));
  vi.spyOn(chainProvider, "getTransactionCount").mockResolvedValue(0);
  vi.spyOn(chainProvider, "getFeeData").mockResolvedValue({
    gasPrice: utils.parseUnits("30", "gwei"),
    maxFeePerGas: utils.parseUnits("40", "gwei"),
    maxPriorityFeePerGas: utils.parseUnits("25", "gwei"),
    lastBaseFeePerGas: utils.parseUnits("5", "gwei"),
  });
  vi.spyOn(chainProvider, "sendTransaction").mockImplementation(async (signed) => {
    broadcasts.push(await signed);
    return { hash: utils.keccak256(await signed) } as never;
  });
  return broadcasts;
}
