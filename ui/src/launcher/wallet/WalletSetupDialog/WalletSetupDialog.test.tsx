import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it } from "vitest";
import { installFakeHost } from "../../../core/host/testing/fakeHost";
import { modalStore } from "../../../core/modals/modalStore";
import { walletStore } from "../../../core/stores/walletStore";
import { signIn } from "../../testing/signedInUser";
import { resetWalletState } from "../testing/resetWalletState";
import { fakeBackend, walletTestProvider } from "../testing/walletTestProvider";
import { WalletSetupDialog } from "./WalletSetupDialog";

const ADDRESS = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";
const PHRASE = "abandon ability able about above absent absorb abstract absurd abuse access accident";

function openSetup(handlers: Parameters<typeof installFakeHost>[0]) {
  const host = installFakeHost(handlers);
  modalStore.getState().onOpen("WalletSetup");
  const { wrapper } = walletTestProvider(fakeBackend());
  render(<WalletSetupDialog />, { wrapper });
  return host;
}

async function choosePassword(password: string, confirmation = password) {
  await userEvent.type(screen.getByLabelText("Password"), password);
  await userEvent.type(screen.getByLabelText("Confirm Password"), `${confirmation}{Enter}`);
}

beforeEach(() => {
  resetWalletState();
  signIn();
});

describe("step 1: the password", () => {
  it("stops at the minimum length when the same seven characters are entered twice", async () => {
    openSetup({});
    expect(screen.getByRole("button", { name: "Continue" })).toBeDisabled();
    await choosePassword("seven77");
    expect(screen.getByText("Password must be at least 8 characters.")).toBeInTheDocument();
    expect(screen.getByText("Set Wallet Password")).toBeInTheDocument();
  });

  it("stops when the entries differ", async () => {
    openSetup({});
    await choosePassword("long enough", "long enougH");
    expect(screen.getByText("Passwords do not match.")).toBeInTheDocument();
  });
});

describe("step 2 and 3: creating a wallet", () => {
  it("shows the new phrase numbered, and closes once it is saved", async () => {
    const host = openSetup({ wallet_create: () => ({ address: ADDRESS, mnemonic: PHRASE }) });
    await choosePassword("long enough");
    expect(screen.getByText("Set Up Wallet")).toBeInTheDocument();
    expect(screen.getByText("Keys are stored in the OS keychain")).toBeInTheDocument();

    await userEvent.click(screen.getByRole("button", { name: "Generate Wallet" }));

    expect(await screen.findByText("Save Your Seed Phrase")).toBeInTheDocument();
    expect(host.callsTo("wallet_create")).toEqual([{ password: "long enough" }]);
    const words = within(screen.getByRole("list", { name: "Seed phrase" })).getAllByRole("listitem");
    expect(words.map((word) => word.textContent)).toEqual(PHRASE.split(" ").map((word, index) => `${index + 1}${word}`));
    expect(screen.queryByText("Keys encrypted locally · Never sent to any server")).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Wallet Ready" })).toBeDisabled();
    expect(modalStore.getState().modalState?.type).toBe("WalletSetup");

    await userEvent.click(screen.getByRole("switch", { name: "I've saved it" }));

    await waitFor(() => expect(modalStore.getState().modalState).toBeNull());
    expect(walletStore.getState()).toMatchObject({ walletAddress: ADDRESS, walletType: "embedded" });
  });

  it("shows the host's error and stays on the step when creation fails", async () => {
    openSetup({
      wallet_create: () => {
        throw "The name org.freedesktop.secrets was not provided by any .service files";
      },
    });
    await choosePassword("long enough");
    await userEvent.click(screen.getByRole("button", { name: "Generate Wallet" }));
    expect(await screen.findByText("The name org.freedesktop.secrets was not provided by any .service files")).toBeInTheDocument();
    expect(screen.getByText("Set Up Wallet")).toBeInTheDocument();
  });
});

describe("step 2: importing", () => {
  it("imports a seed phrase trimmed, with the default derivation path, and closes", async () => {
    const host = openSetup({ wallet_import_mnemonic: () => ADDRESS });
    await choosePassword("long enough");
    await userEvent.click(screen.getByRole("tab", { name: "Seed Phrase" }));
    const importButton = screen.getByRole("button", { name: "Import Wallet" });
    expect(importButton).toBeDisabled();

    await userEvent.type(screen.getByPlaceholderText("Enter your 12 or 24-word seed phrase…"), `  ${PHRASE}  `);
    await userEvent.click(importButton);

    await waitFor(() => expect(modalStore.getState().modalState).toBeNull());
    expect(host.callsTo("wallet_import_mnemonic")).toEqual([{ mnemonic: PHRASE, password: "long enough", derivationPath: null }]);
  });

  it("imports a private key and keeps the dialog open on the host's refusal", async () => {
    const host = openSetup({
      wallet_import_private_key: ({ keyHex }) => {
        if (keyHex === "0x12") throw "Invalid private key: invalid length";
        return ADDRESS;
      },
    });
    await choosePassword("long enough");
    await userEvent.click(screen.getByRole("tab", { name: "Private Key" }));
    const field = screen.getByPlaceholderText("0x private key…");
    expect(field).toHaveAttribute("type", "password");

    await userEvent.type(field, " 0x12 ");
    await userEvent.click(screen.getByRole("button", { name: "Import Wallet" }));
    expect(await screen.findByText("Invalid private key: invalid length")).toBeInTheDocument();

    await userEvent.clear(field);
    await userEvent.type(field, `0x${"ab".repeat(32)}`);
    await userEvent.click(screen.getByRole("button", { name: "Import Wallet" }));
    await waitFor(() => expect(modalStore.getState().modalState).toBeNull());
    expect(host.callsTo("wallet_import_private_key").map(({ keyHex }) => keyHex)).toEqual(["0x12", `0x${"ab".repeat(32)}`]);
  });
});
