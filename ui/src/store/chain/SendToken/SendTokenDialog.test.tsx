import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { BigNumber, utils } from "ethers";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost } from "../../../core/host/testing/fakeHost";
import { modalStore } from "../../../core/modals/modalStore";
import { walletStore } from "../../../core/stores/walletStore";
import { signIn } from "../../../launcher/testing/signedInUser";
import { resetWalletState } from "../../../launcher/wallet/testing/resetWalletState";
import { chainProvider } from "../chainProvider";
import { erc20Interface } from "../contracts";
import { gwei } from "../testing/fakeChainNode";
import { SendTokenDialog } from "./SendTokenDialog";

const { TOKEN } = vi.hoisted(() => ({ TOKEN: "0x5FbDB2315678afecb367f032d93F642f64180aa3" }));
const FROM = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";
const TO = "0x3C44CdDdB6a900fa2b585dd299e03d12FA4293BC";

vi.mock("../networkConfig", async (importOriginal) => {
  const actual = await importOriginal<typeof import("../networkConfig")>();
  return { ...actual, networkConfig: { ...actual.networkConfig, talvoTokenAddress: TOKEN } };
});

/** The node: POL and TALVO balances (TALVO with 6 decimals), estimates and fees. */
function chainWith({ pol = "5", talvo = "250.5" } = {}) {
  vi.spyOn(chainProvider, "getBalance").mockResolvedValue(utils.parseEther(pol));
  vi.spyOn(chainProvider, "call").mockImplementation(async (request) => {
    const call = erc20Interface.parseTransaction({ data: (await request.data) as string });
    return call.name === "decimals"
      ? erc20Interface.encodeFunctionResult("decimals", [6])
      : erc20Interface.encodeFunctionResult("balanceOf", [utils.parseUnits(talvo, 6)]);
  });
  const estimateGas = vi.spyOn(chainProvider, "estimateGas").mockResolvedValue(BigNumber.from(50_000));
  vi.spyOn(chainProvider, "getFeeData").mockResolvedValue({
    maxFeePerGas: gwei(30),
    maxPriorityFeePerGas: gwei(1.5),
    lastBaseFeePerGas: gwei(10),
    gasPrice: gwei(11),
  });
  vi.spyOn(chainProvider, "getTransactionCount").mockResolvedValue(4);
  // Sent transactions are never mined here.
  vi.spyOn(chainProvider, "waitForTransaction").mockReturnValue(new Promise(() => undefined));
  return { estimateGas };
}

function openSend(token: "POL" | "TALVO") {
  modalStore.getState().onOpen("SendToken", { token });
  render(<SendTokenDialog />);
}

const amountField = () => screen.getByLabelText("Amount");
const recipientField = () => screen.getByLabelText("Recipient Address");

beforeEach(() => {
  resetWalletState();
  signIn();
  walletStore.getState().setWallet(FROM, "embedded");
});

afterEach(() => {
  delete window.chrome;
});

describe("the form", () => {
  it("MAX on a POL balance of 0.0005 fills 0, and Send stays off", async () => {
    chainWith({ pol: "0.0005" });
    openSend("POL");
    expect(await screen.findByText("0.0005 POL")).toBeInTheDocument();
    await userEvent.type(recipientField(), TO);
    await userEvent.click(screen.getByRole("button", { name: "MAX" }));
    expect(amountField()).toHaveValue("0");
    expect(screen.getByRole("button", { name: "Send" })).toBeDisabled();
  });

  it("MAX on TALVO fills the whole balance; switching token clears the amount", async () => {
    chainWith({ talvo: "250.123456" });
    openSend("TALVO");
    await screen.findByText("250.123456 TALVO");
    await userEvent.click(screen.getByRole("button", { name: "MAX" }));
    expect(amountField()).toHaveValue("250.123456");
    await userEvent.click(screen.getByRole("radio", { name: "POL" }));
    expect(amountField()).toHaveValue("");
  });

  it("estimates the fee 600 ms after typing, but not for an amount with too many decimals", async () => {
    const { estimateGas } = chainWith();
    openSend("TALVO");
    await screen.findByText("250.5 TALVO");
    await userEvent.type(recipientField(), TO);
    await userEvent.type(amountField(), "1.1234567");
    expect(screen.getByText("TALVO has at most 6 decimals")).toBeInTheDocument();
    await new Promise((resolve) => setTimeout(resolve, 800));
    expect(estimateGas).not.toHaveBeenCalled();
    expect(screen.getByTestId("fee-estimate")).toHaveTextContent("—");

    await userEvent.clear(amountField());
    // One input event: typed key by key, a slow machine may pause past the debounce after "1".
    amountField().focus();
    await userEvent.paste("1.5");
    await waitFor(() => expect(screen.getByTestId("fee-estimate")).toHaveTextContent("~0.001500 POL"));
    expect(screen.getByText("30.00 gwei")).toBeInTheDocument();
    expect(estimateGas).toHaveBeenCalledTimes(1);
    expect(estimateGas).toHaveBeenCalledWith({
      from: FROM,
      to: TOKEN,
      data: erc20Interface.encodeFunctionData("transfer", [TO, 1_500_000]),
    });
  });

  it("names a bad address and an amount above the balance", async () => {
    chainWith({ pol: "1" });
    openSend("POL");
    await screen.findByText("1 POL");
    await userEvent.type(recipientField(), "0x1234");
    await userEvent.type(amountField(), "2");
    expect(screen.getByText("Invalid address")).toBeInTheDocument();
    expect(screen.getByText("Insufficient balance")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Send" })).toBeDisabled();
  });
});

describe("sending inside the host", () => {
  it("hands TALVO to TxConfirm with the token call, 1.2 × the estimate and the embedded fees", async () => {
    installFakeHost({});
    chainWith();
    openSend("TALVO");
    await screen.findByText("250.5 TALVO");
    await userEvent.type(recipientField(), TO);
    await userEvent.type(amountField(), "12.25");
    await userEvent.click(screen.getByRole("button", { name: "Send" }));

    await waitFor(() => expect(modalStore.getState().modalState?.type).toBe("TxConfirm"));
    expect(modalStore.getState().modalState?.params).toEqual({
      to: TOKEN,
      value: "0",
      data: erc20Interface.encodeFunctionData("transfer", [TO, 12_250_000]),
      functionName: "Send TALVO",
      gasLimit: "60000",
      maxFeePerGas: gwei(45).toString(),
      maxPriorityFeePerGas: gwei(25).toString(),
      nonce: 4,
      chainId: 80002,
      rpcUrl: "http://127.0.0.1:8545",
      onConfirm: expect.any(Function),
      onReject: expect.any(Function),
    });
  });

  it("sends POL as a plain 21 000-gas value transfer", async () => {
    installFakeHost({});
    chainWith();
    openSend("POL");
    await screen.findByText("5 POL");
    await userEvent.type(recipientField(), TO.toLowerCase());
    await userEvent.type(amountField(), "0.25");
    await userEvent.click(screen.getByRole("button", { name: "Send" }));

    await waitFor(() => expect(modalStore.getState().modalState?.type).toBe("TxConfirm"));
    expect(modalStore.getState().modalState?.params).toMatchObject({
      to: TO,
      value: utils.parseEther("0.25").toString(),
      data: "0x",
      gasLimit: "21000",
      functionName: "Send POL",
    });
  });
});

describe("sending through the extension", () => {
  function extensionAnswering(reply: unknown) {
    const messages: Record<string, unknown>[] = [];
    window.chrome = {
      runtime: {
        sendMessage: (_id: string, message: Record<string, unknown>, callback: (response: unknown) => void) => {
          messages.push(message);
          callback(reply);
        },
      },
    };
    return messages;
  }

  async function sendPol() {
    chainWith();
    openSend("POL");
    await screen.findByText("5 POL");
    await userEvent.type(recipientField(), TO);
    await userEvent.type(amountField(), "1");
    await userEvent.click(screen.getByRole("button", { name: "Send" }));
  }

  it("asks the extension to confirm and shows the hash", async () => {
    const hash = `0x${"ab".repeat(30)}cdef`;
    const messages = extensionAnswering({ success: true, data: { txhash: hash } });
    await sendPol();

    expect(await screen.findByText("Sent!")).toBeInTheDocument();
    expect(screen.getByText("0xabab…cdef")).toBeInTheDocument();
    expect(messages).toEqual([
      {
        type: "WalletConfirmation",
        from: FROM,
        to: TO,
        value: utils.parseEther("1").toHexString(),
        data: "0x",
        gas: BigNumber.from(21_000).toHexString(),
        maxFeePerGas: gwei(30).toHexString(),
        maxPriorityFeePerGas: gwei(1.5).toHexString(),
        chainId: "0x13882",
      },
    ]);
  });

  it("says so when the user rejects it in the extension", async () => {
    extensionAnswering({ success: false, error: "User rejected the request." });
    await sendPol();
    expect(await screen.findByText("Transaction rejected in Talvo Wallet.")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Send" })).toBeEnabled();
  });
});
