import { chainProvider, type ChainNode } from "./chainProvider";
import { FEE_OVERRIDES_FALLBACK, feeOverridesFromReport, type FeeOverrides } from "./gasRules";

/** The fees of a token transfer sent through the extension; a node that cannot tell gets 30 gwei. */
export async function readFeeOverrides(node: Pick<ChainNode, "getFeeData"> = chainProvider): Promise<FeeOverrides> {
  try {
    return feeOverridesFromReport(await node.getFeeData());
  } catch (error) {
    console.error("[web3] getFeeOverrides error — using gasPrice fallback:", error);
    return FEE_OVERRIDES_FALLBACK;
  }
}
