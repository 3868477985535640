// @vitest-environment node
import { utils } from "ethers";
import { describe, expect, it } from "vitest";
import type { TxConfirmParams } from "./txConfirmParams";
import { txConfirmSummary } from "./txConfirmSummary";

const base: TxConfirmParams = {
  to: "0x5FbDB2315678afecb367f032d93F642f64180aa3",
  value: "0",
  data: "0x",
  functionName: "Send TALVO",
  gasLimit: "60000",
  maxFeePerGas: utils.parseUnits("45", "gwei").toString(),
  maxPriorityFeePerGas: utils.parseUnits("25", "gwei").toString(),
  nonce: 0,
  chainId: 80002,
  rpcUrl: "http://127.0.0.1:8545",
};

describe("TxConfirm summary", () => {
  it("shortens the recipient and states the fee with its max price", () => {
    expect(txConfirmSummary(base)).toEqual({
      to: "0x5FbDB2…180aa3",
      value: null,
      fee: "~0.0027 MATIC",
      maxFee: "45.00 gwei max",
    });
  });

  it("shows a value only when something is sent along", () => {
    expect(txConfirmSummary({ ...base, value: utils.parseEther("1.25").toString() }).value).toBe("1.25 MATIC");
    expect(txConfirmSummary({ ...base, value: "0" }).value).toBeNull();
  });

  it("says a tiny fee is below 0.0001", () => {
    expect(txConfirmSummary({ ...base, gasLimit: "21000", maxFeePerGas: "1000000000" }).fee).toBe("~< 0.0001 MATIC");
  });
});
