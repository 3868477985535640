// A stand-in for the JSON-RPC node in unit tests: estimates, fee reports and calls come from the test,
// broadcasts are recorded and answered with the transaction's hash.
import { BigNumber, utils } from "ethers";
import type { ChainNode } from "../chainProvider";
import type { FeeReport } from "../gasRules";

export interface FakeNodeOptions {
  /** The gas estimate, or an error to throw; a function sees the call. */
  estimate?: number | Error | ((call: unknown) => number | Error);
  fees?: FeeReport | Error;
  nonce?: number;
  /** Answers `eth_call` by the call's target and data. */
  call?: (request: { to?: string; data?: string }) => string;
  balance?: BigNumber;
}

export const gwei = (value: number | string) => utils.parseUnits(String(value), "gwei");

export function fakeChainNode(options: FakeNodeOptions = {}) {
  const broadcasts: string[] = [];
  const estimates: unknown[] = [];
  const answer = <T,>(value: T | Error) => (value instanceof Error ? Promise.reject(value) : Promise.resolve(value));
  const node = {
    estimateGas: async (call: unknown) => {
      estimates.push(call);
      const chosen = typeof options.estimate === "function" ? options.estimate(call) : (options.estimate ?? 50_000);
      return answer(chosen instanceof Error ? chosen : BigNumber.from(chosen));
    },
    getFeeData: async () =>
      answer(options.fees ?? { maxFeePerGas: gwei(30), maxPriorityFeePerGas: gwei(1.5), lastBaseFeePerGas: gwei(10), gasPrice: gwei(11) }),
    getTransactionCount: async () => options.nonce ?? 0,
    getBalance: async () => options.balance ?? BigNumber.from(0),
    call: async (request: { to?: string; data?: string }) => {
      if (!options.call) throw new Error("no eth_call answer in this test");
      return options.call(request);
    },
    sendTransaction: async (signed: string) => {
      broadcasts.push(signed);
      return { hash: utils.keccak256(signed) };
    },
    // Never mined: tests do not wait for blocks.
    waitForTransaction: () => new Promise(() => undefined),
  };
  return { node: node as unknown as ChainNode, broadcasts, estimates };
}
