import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { utils, Wallet } from "ethers";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost } from "../../../core/host/testing/fakeHost";
import { modalStore } from "../../../core/modals/modalStore";
import { deferred } from "../../../launcher/testing/fakeHost";
import { resetWalletState } from "../../../launcher/wallet/testing/resetWalletState";
import { chainProvider } from "../chainProvider";
import { erc20Interface } from "../contracts";
import { networkConfig } from "../networkConfig";
import { TxConfirmDialog } from "./TxConfirmDialog";
import type { TxConfirmParams } from "./txConfirmParams";

const wallet = new Wallet(`0x${"42".repeat(32)}`);
const TOKEN = "0x5FbDB2315678afecb367f032d93F642f64180aa3";
const TO = "0x3C44CdDdB6a900fa2b585dd299e03d12FA4293BC";

function params(changes: Partial<TxConfirmParams> = {}): TxConfirmParams {
  return {
    to: TOKEN,
    value: "0",
    data: erc20Interface.encodeFunctionData("transfer", [TO, utils.parseEther("3")]),
    functionName: "Send TALVO",
    gasLimit: "60000",
    maxFeePerGas: utils.parseUnits("45", "gwei").toString(),
    maxPriorityFeePerGas: utils.parseUnits("25", "gwei").toString(),
    nonce: 9,
    chainId: 80002,
    rpcUrl: networkConfig.rpcUrl,
    onConfirm: vi.fn(),
    onReject: vi.fn(),
    ...changes,
  };
}

function signingHost(unlocked = true) {
  return installFakeHost({
    wallet_is_unlocked: () => unlocked,
    wallet_try_auto_unlock: () => null,
    wallet_sign_hash: ({ hashHex }) => {
      if (!unlocked) throw "Wallet is locked. Please unlock first.";
      const signature = wallet._signingKey().signDigest(hashHex as string);
      return { v: signature.recoveryParam, r: signature.r, s: signature.s };
    },
  });
}

function openConfirm(given: TxConfirmParams) {
  modalStore.getState().onOpen("TxConfirm", given);
  render(<TxConfirmDialog />);
}

beforeEach(() => {
  resetWalletState();
  vi.spyOn(chainProvider, "waitForTransaction").mockReturnValue(new Promise(() => undefined));
});

describe("TxConfirm", () => {
  it("shows the call, the recipient and the fee, and no value line for a value of 0", () => {
    signingHost();
    openConfirm(params());
    expect(screen.getByText("Confirm Transaction")).toBeInTheDocument();
    expect(screen.getByText("Send TALVO")).toBeInTheDocument();
    expect(screen.getByText("0x5FbDB2…180aa3")).toBeInTheDocument();
    expect(screen.getByText("~0.0027 MATIC")).toBeInTheDocument();
    expect(screen.getByText("45.00 gwei max")).toBeInTheDocument();
    expect(screen.queryByText("Value")).not.toBeInTheDocument();
  });

  it("signs, broadcasts and shows the hash; nothing can dismiss it meanwhile", async () => {
    signingHost();
    const broadcast = deferred<{ hash: string }>();
    const sendTransaction = vi.spyOn(chainProvider, "sendTransaction").mockReturnValue(broadcast.promise as never);
    const given = params({ value: utils.parseEther("0.5").toString(), to: TO, data: "0x", gasLimit: "21000" });
    openConfirm(given);
    expect(screen.getByText("0.5 MATIC")).toBeInTheDocument();

    await userEvent.click(screen.getByRole("button", { name: "Confirm" }));
    expect(await screen.findByText("Broadcasting to network…")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Confirm" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Reject" })).toBeDisabled();
    await userEvent.keyboard("{Escape}");
    expect(modalStore.getState().modalState?.type).toBe("TxConfirm");

    const signed = sendTransaction.mock.calls[0][0] as string;
    expect(signed).toBe(
      await wallet.signTransaction({
        type: 2,
        to: TO,
        value: utils.parseEther("0.5"),
        data: "0x",
        gasLimit: 21_000,
        maxFeePerGas: utils.parseUnits("45", "gwei"),
        maxPriorityFeePerGas: utils.parseUnits("25", "gwei"),
        nonce: 9,
        chainId: 80002,
      }),
    );
    const hash = utils.keccak256(signed);
    broadcast.resolve({ hash });

    expect(await screen.findByText("Sent!")).toBeInTheDocument();
    expect(screen.getByText(`${hash.slice(0, 8)}…${hash.slice(-6)}`)).toBeInTheDocument();
    expect(given.onConfirm).toHaveBeenCalledWith(hash);
    await userEvent.click(screen.getByRole("button", { name: "Done" }));
    expect(modalStore.getState().modalState).toBeNull();
    expect(given.onReject).not.toHaveBeenCalled();
  });

  it("shows a failure and lets the user confirm again", async () => {
    signingHost();
    vi.spyOn(chainProvider, "sendTransaction")
      .mockRejectedValueOnce(Object.assign(new Error("processing response error (body=…)"), { reason: "nonce too low" }))
      .mockResolvedValueOnce({ hash: `0x${"12".repeat(32)}` } as never);
    openConfirm(params());

    await userEvent.click(screen.getByRole("button", { name: "Confirm" }));
    expect(await screen.findByText("nonce too low")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Unlock wallet" })).not.toBeInTheDocument();

    await userEvent.click(screen.getByRole("button", { name: "Confirm" }));
    expect(await screen.findByText("Sent!")).toBeInTheDocument();
  });

  it("offers to unlock a wallet that could not unlock by itself", async () => {
    signingHost(false);
    openConfirm(params());
    await userEvent.click(screen.getByRole("button", { name: "Confirm" }));
    expect(await screen.findByText("Wallet is locked. Please unlock first.")).toBeInTheDocument();
    await userEvent.click(await screen.findByRole("button", { name: "Unlock wallet" }));
    expect(modalStore.getState().modalState?.type).toBe("ConnectWallet");
  });

  it.each<[string, () => Promise<void>]>([
    ["the Reject button", () => userEvent.click(screen.getByRole("button", { name: "Reject" }))],
    ["the close icon", () => userEvent.click(screen.getByRole("button", { name: "Close" }))],
    ["a click outside", () => userEvent.click(screen.getByTestId("modal-backdrop"))],
  ])("%s rejects and closes", async (_, dismiss) => {
    signingHost();
    const given = params();
    openConfirm(given);
    await dismiss();
    await waitFor(() => expect(modalStore.getState().modalState).toBeNull());
    expect(given.onReject).toHaveBeenCalledOnce();
  });
});
