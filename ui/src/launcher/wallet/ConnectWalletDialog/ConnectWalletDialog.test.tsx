import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeHost } from "../../../core/host/testing/fakeHost";
import { modalStore } from "../../../core/modals/modalStore";
import { walletStore } from "../../../core/stores/walletStore";
import { signIn } from "../../testing/signedInUser";
import { resetWalletState } from "../testing/resetWalletState";
import { fakeBackend, walletTestProvider } from "../testing/walletTestProvider";
import { ConnectWalletDialog } from "./ConnectWalletDialog";

const ADDRESS = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";

function openDialog() {
  modalStore.getState().onOpen("ConnectWallet");
  const { wrapper } = walletTestProvider(fakeBackend());
  return render(<ConnectWalletDialog />, { wrapper });
}

beforeEach(() => {
  resetWalletState();
  signIn();
});

describe("inside the host", () => {
  it("connects a wallet whose password is in the keychain and closes without asking", async () => {
    const host = installFakeHost({ wallet_has_wallet: () => true, wallet_try_auto_unlock: () => ADDRESS });
    openDialog();

    await waitFor(() => expect(modalStore.getState().modalState).toBeNull());
    expect(walletStore.getState()).toMatchObject({ walletAddress: ADDRESS, walletType: "embedded" });
    expect(screen.queryByPlaceholderText("Wallet password…")).not.toBeInTheDocument();
    expect(host.callsTo("wallet_unlock")).toEqual([]);
  });

  it("keeps the dialog open with the host's text after a wrong password, and connects with the right one", async () => {
    const host = installFakeHost({
      wallet_has_wallet: () => true,
      wallet_try_auto_unlock: () => null,
      wallet_unlock: ({ password }) => {
        if (password !== "correct horse") throw "Incorrect password.";
        return ADDRESS;
      },
    });
    openDialog();
    expect(await screen.findByText("Enter your wallet password to connect.")).toBeInTheDocument();
    const field = screen.getByPlaceholderText("Wallet password…");
    const connect = screen.getByRole("button", { name: "Connect Wallet" });
    expect(field).toHaveFocus();
    expect(connect).toBeDisabled();

    await userEvent.type(field, "wrong one{Enter}");
    expect(await screen.findByText("Incorrect password.")).toBeInTheDocument();
    expect(modalStore.getState().modalState?.type).toBe("ConnectWallet");

    await userEvent.clear(field);
    await userEvent.type(field, "correct horse");
    await userEvent.click(connect);
    await waitFor(() => expect(modalStore.getState().modalState).toBeNull());
    expect(host.callsTo("wallet_unlock")).toEqual([{ password: "wrong one" }, { password: "correct horse" }]);
    expect(walletStore.getState().walletAddress).toBe(ADDRESS);
  });

  it("offers the setup without a wallet, also when the check fails", async () => {
    installFakeHost({
      wallet_has_wallet: () => {
        throw "no data directory";
      },
    });
    openDialog();
    await userEvent.click(await screen.findByRole("button", { name: /Set Up Wallet/ }));
    expect(modalStore.getState().modalState?.type).toBe("WalletSetup");
  });

  it("leads from a forgotten password to the setup", async () => {
    installFakeHost({ wallet_has_wallet: () => true, wallet_try_auto_unlock: () => null });
    openDialog();
    await userEvent.click(await screen.findByRole("button", { name: "Forgot password? Create or import a different wallet" }));
    expect(modalStore.getState().modalState?.type).toBe("WalletSetup");
  });
});

describe("in a browser", () => {
  afterEach(() => {
    delete window.chrome;
  });

  it("shows the extension as not detected without the extension runtime", async () => {
    openDialog();
    expect(screen.getByText(/^Connect your Talvo Wallet to access/)).toHaveTextContent("Web3 features on this platform.");
    expect(screen.getByText("Extension not detected").closest("button")).toBeDisabled();
  });

  it("connects the address the extension approves, and closes", async () => {
    window.chrome = {
      runtime: {
        sendMessage: (_id: string, message: unknown, reply: (response: unknown) => void) => {
          const { type } = message as { type: string };
          reply(type === "PING" ? { success: true } : { success: true, data: { txhash: ADDRESS } });
        },
      },
    };
    openDialog();
    await userEvent.click(await screen.findByRole("button", { name: /Connect with Talvo extension/ }));
    await waitFor(() => expect(modalStore.getState().modalState).toBeNull());
    expect(walletStore.getState()).toMatchObject({ walletAddress: ADDRESS, walletType: "talvo" });
  });
});
