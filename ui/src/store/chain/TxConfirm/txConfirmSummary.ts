import { BigNumber, utils } from "ethers";
import { exactDecimalText } from "../amounts";
import type { TxConfirmParams } from "./txConfirmParams";

export interface TxConfirmSummary {
  /** The first 8 and last 6 characters. */
  to: string;
  /** "<POL> MATIC", only when something is sent along. */
  value: string | null;
  fee: string;
  maxFee: string;
}

/** "0x12345678…abcdef": the first 8 and last 6 characters. */
export const shortenLong = (text: string) => `${text.slice(0, 8)}…${text.slice(-6)}`;

export function txConfirmSummary({ to, value, gasLimit, maxFeePerGas }: TxConfirmParams): TxConfirmSummary {
  const wei = BigNumber.from(value || 0);
  const fee = Number(utils.formatEther(BigNumber.from(gasLimit).mul(maxFeePerGas)));
  return {
    to: shortenLong(to),
    value: wei.gt(0) ? `${exactDecimalText({ units: wei, decimals: 18 })} MATIC` : null,
    fee: `~${fee < 0.0001 ? "< 0.0001" : fee.toFixed(4)} MATIC`,
    maxFee: `${Number(utils.formatUnits(maxFeePerGas, "gwei")).toFixed(2)} gwei max`,
  };
}
