// @vitest-environment node
import { BigNumber, utils } from "ethers";
import { describe, expect, it } from "vitest";
import {
  CONTRACT_GAS_FACTOR,
  embeddedFees,
  feeOverridesFromReport,
  scaleGas,
  TOKEN_TRANSFER_GAS_FACTOR,
  type FeeReport,
} from "./gasRules";

const gwei = (value: number | string) => utils.parseUnits(String(value), "gwei");
const asGwei = (value: BigNumber | undefined) => (value === undefined ? undefined : utils.formatUnits(value, "gwei"));

describe("scaleGas", () => {
  it.each([
    [100_000, CONTRACT_GAS_FACTOR, 350_000],
    [21_001, CONTRACT_GAS_FACTOR, 73_504], // 73 503.5 rounds up
    [500_000, CONTRACT_GAS_FACTOR, 1_750_000],
    [51_234, TOKEN_TRANSFER_GAS_FACTOR, 61_481], // 61 480.8 rounds up
    [50_000, TOKEN_TRANSFER_GAS_FACTOR, 60_000],
    [1, TOKEN_TRANSFER_GAS_FACTOR, 2],
  ])("%i × %o = %i", (gas, factor, expected) => {
    expect(scaleGas(gas, factor).toNumber()).toBe(expected);
  });
});

describe("fee overrides of the extension path", () => {
  it.each<[string, FeeReport, Record<string, string | undefined>]>([
    [
      "EIP-1559 with a low tip: the tip rises to 25 gwei and the max fee to twice the base plus the tip",
      { maxFeePerGas: gwei(4.5), maxPriorityFeePerGas: gwei(1.5), lastBaseFeePerGas: gwei(1.5), gasPrice: gwei(2) },
      { maxPriorityFeePerGas: "25.0", maxFeePerGas: "28.0" },
    ],
    [
      "EIP-1559 above the floors keeps the node's values",
      { maxFeePerGas: gwei(200), maxPriorityFeePerGas: gwei(40), lastBaseFeePerGas: gwei(50), gasPrice: gwei(90) },
      { maxPriorityFeePerGas: "40.0", maxFeePerGas: "200.0" },
    ],
    [
      "EIP-1559 without a base fee doubles the gas price",
      { maxFeePerGas: gwei(10), maxPriorityFeePerGas: gwei(30), lastBaseFeePerGas: null, gasPrice: gwei(35) },
      { maxPriorityFeePerGas: "30.0", maxFeePerGas: "100.0" },
    ],
    [
      "EIP-1559 without base fee or gas price doubles the tip",
      { maxFeePerGas: gwei(10), maxPriorityFeePerGas: gwei(1) },
      { maxPriorityFeePerGas: "25.0", maxFeePerGas: "75.0" },
    ],
    ["legacy node below 25 gwei gets 25 gwei", { gasPrice: gwei(3), maxFeePerGas: null, maxPriorityFeePerGas: null }, { gasPrice: "25.0" }],
    ["legacy node above 25 gwei keeps its price", { gasPrice: gwei(61), maxFeePerGas: null }, { gasPrice: "61.0" }],
    ["a node reporting nothing gets 30 gwei", {}, { gasPrice: "30.0" }],
  ])("%s", (_, report, expected) => {
    const fees = feeOverridesFromReport(report);
    expect({
      gasPrice: asGwei(fees.gasPrice),
      maxFeePerGas: asGwei(fees.maxFeePerGas),
      maxPriorityFeePerGas: asGwei(fees.maxPriorityFeePerGas),
    }).toEqual({ gasPrice: undefined, maxFeePerGas: undefined, maxPriorityFeePerGas: undefined, ...expected });
  });
});

describe("fees of the embedded wallet", () => {
  it.each<[string, FeeReport, string, string]>([
    [
      "a reported max fee below twice the base plus the tip is raised to that sum",
      { maxFeePerGas: gwei(30), maxPriorityFeePerGas: gwei(1.5), lastBaseFeePerGas: gwei(10), gasPrice: gwei(11) },
      "25.0",
      "45.0",
    ],
    [
      "a reported max fee above the sum is kept",
      { maxFeePerGas: gwei(300), maxPriorityFeePerGas: gwei(30), lastBaseFeePerGas: gwei(10) },
      "30.0",
      "300.0",
    ],
    [
      "a max fee equal to the sum is that sum",
      { maxFeePerGas: gwei(45), maxPriorityFeePerGas: gwei(25), lastBaseFeePerGas: gwei(10) },
      "25.0",
      "45.0",
    ],
    ["no tip reported: the gas price, raised to 25 gwei", { gasPrice: gwei(40) }, "40.0", "120.0"],
    ["nothing reported: 25 gwei tip, max fee three times that", {}, "25.0", "75.0"],
  ])("%s", (_, report, tip, maxFee) => {
    const fees = embeddedFees(report);
    expect(asGwei(fees.maxPriorityFeePerGas)).toBe(tip);
    expect(asGwei(fees.maxFeePerGas)).toBe(maxFee);
  });
});
