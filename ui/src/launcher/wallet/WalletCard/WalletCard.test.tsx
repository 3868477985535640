import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeHost } from "../../../core/host/testing/fakeHost";
import { modalStore } from "../../../core/modals/modalStore";
import { walletStore } from "../../../core/stores/walletStore";
import { PLAYER, signIn } from "../../testing/signedInUser";
import { resetWalletState } from "../testing/resetWalletState";
import { fakeBackend, walletTestProvider } from "../testing/walletTestProvider";
import { WalletCard } from "./WalletCard";

const ADDRESS = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";

function renderCard(isSignedIn = true, profileAddress: string | null = null) {
  const provider = walletTestProvider(fakeBackend({ walletAddress: profileAddress }), { isSignedIn });
  render(<WalletCard />, { wrapper: provider.wrapper });
  return provider;
}

beforeEach(resetWalletState);

describe("in a browser", () => {
  afterEach(() => {
    delete window.chrome;
  });

  it("opens the extension install dialog when there is no extension runtime", async () => {
    signIn();
    renderCard();
    expect(screen.getByText("To access your NFTs, transaction history, and in-game items, please connect your wallet.")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Connect Wallet" }));
    expect(modalStore.getState().modalState?.type).toBe("ExtensionInstall");
  });

  it("opens the connect dialog when the extension answers", async () => {
    window.chrome = { runtime: { sendMessage: (_id: string, _message: unknown, reply: (r: unknown) => void) => reply({}) } };
    signIn();
    renderCard();
    await userEvent.click(screen.getByRole("button", { name: "Connect Wallet" }));
    expect(modalStore.getState().modalState?.type).toBe("ConnectWallet");
  });

  it("asks a signed-out visitor to sign in", async () => {
    const { requireSignIn } = renderCard(false);
    expect(screen.getByText("Sign In to Connect Wallet")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Sign In" }));
    expect(requireSignIn).toHaveBeenCalledOnce();
  });

  it("shows the profile's wallet shortened, without a lock line", async () => {
    signIn({ ...PLAYER, walletAddress: ADDRESS });
    renderCard(true, ADDRESS);
    expect(await screen.findByText("0x7099…79C8")).toBeInTheDocument();
    expect(screen.queryByText("Wallet locked")).not.toBeInTheDocument();
  });
});

describe("inside the host", () => {
  it("says when the wallet is locked and offers the unlock dialog", async () => {
    installFakeHost({ wallet_is_unlocked: () => false, wallet_try_auto_unlock: () => null });
    signIn({ ...PLAYER, walletAddress: ADDRESS });
    walletStore.getState().setWallet(ADDRESS, "embedded");
    renderCard(true, ADDRESS);

    expect(await screen.findByText("Wallet locked")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Unlock" }));
    expect(modalStore.getState().modalState?.type).toBe("ConnectWallet");
  });

  it("shows no lock line when the keychain unlocks it", async () => {
    const host = installFakeHost({ wallet_is_unlocked: () => false, wallet_try_auto_unlock: () => ADDRESS });
    signIn({ ...PLAYER, walletAddress: ADDRESS });
    walletStore.getState().setWallet(ADDRESS, "embedded");
    renderCard(true, ADDRESS);

    await waitFor(() => expect(host.callsTo("wallet_try_auto_unlock")).toHaveLength(1));
    expect(screen.queryByText("Wallet locked")).not.toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Switch Wallet" }));
    expect(modalStore.getState().modalState?.type).toBe("WalletSetup");
  });

  it("disconnects the wallet from the device and the profile", async () => {
    installFakeHost({ wallet_is_unlocked: () => true });
    signIn({ ...PLAYER, walletAddress: ADDRESS });
    walletStore.getState().setWallet(ADDRESS, "embedded");
    renderCard(true, ADDRESS);

    await userEvent.click(screen.getByRole("button", { name: "Disconnect" }));

    await waitFor(() => expect(walletStore.getState().walletAddress).toBeNull());
  });

  it("tells a signed-out user to sign in first", () => {
    installFakeHost({});
    renderCard(false);
    expect(screen.getByText("Sign In First")).toBeInTheDocument();
    expect(screen.queryByRole("button")).not.toBeInTheDocument();
  });
});
