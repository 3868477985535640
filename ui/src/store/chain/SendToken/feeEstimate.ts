import { BigNumber, utils } from "ethers";
import type { ChainNode } from "../chainProvider";
import { erc20Interface } from "../contracts";
import { displayGasPrice } from "../gasRules";
import { contractAddress, type NetworkConfig } from "../networkConfig";
import type { TokenSend } from "./tokenSendRequests";

export interface FeeEstimate {
  /** "~0.000123 POL" */
  fee: string;
  /** "30.00 gwei" */
  gasPrice: string;
}

/** The node's gas estimate for the send times the max fee (else the gas price, else 0). */
export async function estimateSendFee(send: TokenSend, node: ChainNode, config: NetworkConfig): Promise<FeeEstimate> {
  const recipient = utils.getAddress(send.recipient.trim());
  const call =
    send.symbol === "POL"
      ? { from: send.from, to: recipient, value: send.units }
      : {
          from: send.from,
          to: contractAddress("talvoTokenAddress", config),
          data: erc20Interface.encodeFunctionData("transfer", [recipient, send.units]),
        };
  const [gas, report] = await Promise.all([node.estimateGas(call), node.getFeeData()]);
  const price = displayGasPrice(report) ?? BigNumber.from(0);
  return {
    fee: `~${Number(utils.formatEther(gas.mul(price))).toFixed(6)} POL`,
    gasPrice: `${Number(utils.formatUnits(price, "gwei")).toFixed(2)} gwei`,
  };
}
