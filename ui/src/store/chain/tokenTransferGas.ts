import type { BigNumber } from "ethers";
import type { ChainNode } from "./chainProvider";
import { scaleGas, TOKEN_TRANSFER_FALLBACK_GAS, TOKEN_TRANSFER_GAS_FACTOR } from "./gasRules";

/** Gas for an ERC-20 transfer: 1.2 times the node's estimate, rounded up; 100 000 when it cannot estimate. */
export function tokenTransferGas(node: Pick<ChainNode, "estimateGas">, call: { from: string; to: string; data: string }): Promise<BigNumber> {
  return node.estimateGas(call).then(
    (estimated) => scaleGas(estimated, TOKEN_TRANSFER_GAS_FACTOR),
    () => TOKEN_TRANSFER_FALLBACK_GAS,
  );
}
