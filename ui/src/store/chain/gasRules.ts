// Gas limits and fees for the platform's transactions, as pure functions of what the node reported.
// Polygon rejects tips below 25 gwei, so every path that sets EIP-1559 fees raises the tip to that floor.
import { BigNumber, utils, type BigNumberish } from "ethers";

export const GWEI = utils.parseUnits("1", "gwei");
/** Used when a contract call's gas estimate fails (the builders whose gas reads "as bid"). */
export const FALLBACK_CONTRACT_GAS = BigNumber.from(500_000);
/** Placed on auction, approval and NFT requests. */
export const FIXED_GAS_PRICE = BigNumber.from(60_000_000);
export const TOKEN_TRANSFER_FALLBACK_GAS = BigNumber.from(100_000);
export const NATIVE_TRANSFER_GAS = BigNumber.from(21_000);
export const MIN_PRIORITY_FEE = GWEI.mul(25);
export const FALLBACK_MAX_FEE = GWEI.mul(30);

/** A factor as a fraction, so that gas is scaled in exact integers. */
export interface GasFactor {
  numerator: number;
  denominator: number;
}

/** Safety factor on auction, approval and NFT requests, so that they do not run out of gas. */
export const CONTRACT_GAS_FACTOR: GasFactor = { numerator: 35, denominator: 10 };
export const TOKEN_TRANSFER_GAS_FACTOR: GasFactor = { numerator: 12, denominator: 10 };

/** `gas × factor`, rounded up. */
export function scaleGas(gas: BigNumberish, { numerator, denominator }: GasFactor): BigNumber {
  return BigNumber.from(gas)
    .mul(numerator)
    .add(denominator - 1)
    .div(denominator);
}

/** The node's fee report (ethers' `getFeeData`); any field may be missing. */
export interface FeeReport {
  gasPrice?: BigNumber | null;
  maxFeePerGas?: BigNumber | null;
  maxPriorityFeePerGas?: BigNumber | null;
  lastBaseFeePerGas?: BigNumber | null;
}

export type FeeOverrides =
  | { maxFeePerGas: BigNumber; maxPriorityFeePerGas: BigNumber; gasPrice?: undefined }
  | { gasPrice: BigNumber; maxFeePerGas?: undefined; maxPriorityFeePerGas?: undefined };

const max = (a: BigNumber, b: BigNumber) => (a.gt(b) ? a : b);

/** Twice the base fee (else the gas price, else the tip) plus the tip: enough for the next blocks. */
function maxFeeFloor(report: FeeReport, priority: BigNumber): BigNumber {
  const base = report.lastBaseFeePerGas ?? report.gasPrice ?? priority;
  return base.mul(2).add(priority);
}

/**
 * Fees for a token transfer sent through the extension: EIP-1559 fees when the node reports them,
 * else a legacy gas price of at least 25 gwei, else 30 gwei.
 */
export function feeOverridesFromReport(report: FeeReport): FeeOverrides {
  if (report.maxFeePerGas && report.maxPriorityFeePerGas) {
    const priority = max(report.maxPriorityFeePerGas, MIN_PRIORITY_FEE);
    return { maxPriorityFeePerGas: priority, maxFeePerGas: max(report.maxFeePerGas, maxFeeFloor(report, priority)) };
  }
  if (report.gasPrice) return { gasPrice: max(report.gasPrice, MIN_PRIORITY_FEE) };
  return { gasPrice: FALLBACK_MAX_FEE };
}

/** The fallback when the fee report cannot be read at all. */
export const FEE_OVERRIDES_FALLBACK: FeeOverrides = { gasPrice: FALLBACK_MAX_FEE };

/**
 * The EIP-1559 fees the embedded wallet pays: the reported tip (else the gas price, else 25 gwei)
 * raised to 25 gwei, and the reported max fee unless it is below twice the base fee plus the tip.
 */
export function embeddedFees(report: FeeReport): { maxFeePerGas: BigNumber; maxPriorityFeePerGas: BigNumber } {
  const priority = max(report.maxPriorityFeePerGas ?? report.gasPrice ?? MIN_PRIORITY_FEE, MIN_PRIORITY_FEE);
  const floor = maxFeeFloor(report, priority);
  const reported = report.maxFeePerGas;
  return { maxPriorityFeePerGas: priority, maxFeePerGas: reported && reported.gt(floor) ? reported : floor };
}

/** The price per gas an estimate is shown with: the max fee, else the gas price, else nothing known. */
export function displayGasPrice(report: FeeReport): BigNumber | null {
  return report.maxFeePerGas ?? report.gasPrice ?? null;
}
