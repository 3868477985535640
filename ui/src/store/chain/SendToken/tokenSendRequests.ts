// The two shapes a token send takes: a transaction for "TxConfirm" inside the host, and a request for
// the extension in a browser.
import { BigNumber, utils } from "ethers";
import type { ChainNode } from "../chainProvider";
import { erc20Interface } from "../contracts";
import { embeddedFees, FALLBACK_MAX_FEE, MIN_PRIORITY_FEE, NATIVE_TRANSFER_GAS } from "../gasRules";
import { contractAddress, type NetworkConfig } from "../networkConfig";
import type { TokenSymbol } from "../tokenList";
import { tokenTransferGas } from "../tokenTransferGas";
import type { TransactionBuilders } from "../transactionBuilders";
import type { TxConfirmParams } from "../TxConfirm/txConfirmParams";
import type { TransactionRequest } from "../walletRequests";

export interface TokenSend {
  symbol: TokenSymbol;
  from: string;
  recipient: string;
  /** In the token's smallest unit. */
  units: BigNumber;
}

const hex = (value: BigNumber) => value.toHexString();

/**
 * The transaction "TxConfirm" signs: at the pending nonce, with the fees the embedded wallet pays
 * (a tip of at least 25 gwei, since the network turns lower tips away).
 */
export async function embeddedSendTransaction(
  send: TokenSend,
  node: ChainNode,
  config: NetworkConfig,
): Promise<Omit<TxConfirmParams, "onConfirm" | "onReject">> {
  const recipient = utils.getAddress(send.recipient.trim());
  const [nonce, report] = await Promise.all([node.getTransactionCount(send.from, "pending"), node.getFeeData()]);
  const fees = embeddedFees(report);
  const common = {
    functionName: `Send ${send.symbol}`,
    maxFeePerGas: fees.maxFeePerGas.toString(),
    maxPriorityFeePerGas: fees.maxPriorityFeePerGas.toString(),
    nonce,
    chainId: Number(config.polygonChainId),
    rpcUrl: config.rpcUrl,
  };
  if (send.symbol === "POL") {
    return { ...common, to: recipient, value: send.units.toString(), data: "0x", gasLimit: NATIVE_TRANSFER_GAS.toString() };
  }
  const call = {
    from: send.from,
    to: contractAddress("talvoTokenAddress", config),
    data: erc20Interface.encodeFunctionData("transfer", [recipient, send.units]),
  };
  const gas = await tokenTransferGas(node, call);
  return { ...common, to: call.to, value: "0", data: call.data, gasLimit: gas.toString() };
}

/** The request the extension confirms: POL as a plain value transfer, TALVO through the token transfer builder. */
export async function extensionSendRequest(
  send: TokenSend,
  node: ChainNode,
  config: NetworkConfig,
  builders: TransactionBuilders,
): Promise<TransactionRequest> {
  const recipient = utils.getAddress(send.recipient.trim());
  if (send.symbol === "TALVO") {
    const request = await builders.tokenTransfer({ from: send.from, to: recipient, amount: send.units });
    return { ...request, chainId: config.polygonChainIdHex };
  }
  const report = await node.getFeeData();
  return {
    from: send.from,
    to: recipient,
    value: hex(send.units),
    data: "0x",
    gas: hex(NATIVE_TRANSFER_GAS),
    maxFeePerGas: hex(report.maxFeePerGas ?? report.gasPrice ?? FALLBACK_MAX_FEE),
    maxPriorityFeePerGas: hex(report.maxPriorityFeePerGas ?? MIN_PRIORITY_FEE),
    chainId: config.polygonChainIdHex,
  };
}
