import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { getFunctionName } from "convex/server";
import { BigNumber, utils, Wallet } from "ethers";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost } from "../../core/host/testing/fakeHost";
import { modalStore } from "../../core/modals/modalStore";
import { walletStore } from "../../core/stores/walletStore";
import { deferred } from "../../launcher/testing/fakeHost";
import { signIn } from "../../launcher/testing/signedInUser";
import { resetWalletState } from "../../launcher/wallet/testing/resetWalletState";
import { fakeBackend, walletTestProvider } from "../../launcher/wallet/testing/walletTestProvider";
import { chainProvider } from "../chain/chainProvider";
import { erc20Interface } from "../chain/contracts";
import { gwei } from "../chain/testing/fakeChainNode";
import { PurchaseGameDialog } from "./PurchaseGame/PurchaseGameDialog";
import { PurchaseWithTalvoDialog } from "./PurchaseWithTalvo/PurchaseWithTalvoDialog";

const { TOKEN, backend } = vi.hoisted(() => ({
  TOKEN: "0x5FbDB2315678afecb367f032d93F642f64180aa3",
  backend: {
    queries: {} as Record<string, unknown>,
    calls: [] as { name: string; args: unknown }[],
    answers: {} as Record<string, (args: unknown) => unknown>,
  },
}));

vi.mock("../chain/networkConfig", async (importOriginal) => {
  const actual = await importOriginal<typeof import("../chain/networkConfig")>();
  return { ...actual, networkConfig: { ...actual.networkConfig, talvoTokenAddress: TOKEN } };
});

// The backend as the dialogs see it: live answers by function name, and recorded writes.
vi.mock("convex/react", async (importOriginal) => {
  const actual = await importOriginal<typeof import("convex/react")>();
  const call = async (reference: unknown, args: unknown) => {
    const name = getFunctionName(reference as never);
    backend.calls.push({ name, args });
    return backend.answers[name]?.(args);
  };
  const client = { mutation: call, action: call };
  return {
    ...actual,
    useQuery: (reference: unknown, args: unknown) => (args === "skip" ? undefined : backend.queries[getFunctionName(reference as never)]),
    useConvex: () => client,
  };
});

const signer = new Wallet(`0x${"42".repeat(32)}`);
const TREASURY = "0x3C44CdDdB6a900fa2b585dd299e03d12FA4293BC";
const GAME = { _id: "game-1", title: "Emberfall Chronicles", thumbnailUrl: "games/emberfall.png", price: 5999, talvoPrice: 600 };

function chainWith(talvo: string) {
  vi.spyOn(chainProvider, "getBalance").mockResolvedValue(utils.parseEther("1"));
  vi.spyOn(chainProvider, "call").mockImplementation(async (request) => {
    const call = erc20Interface.parseTransaction({ data: (await request.data) as string });
    return call.name === "decimals"
      ? erc20Interface.encodeFunctionResult("decimals", [18])
      : erc20Interface.encodeFunctionResult("balanceOf", [utils.parseUnits(talvo, 18)]);
  });
  vi.spyOn(chainProvider, "estimateGas").mockResolvedValue(BigNumber.from(50_000));
  vi.spyOn(chainProvider, "getFeeData").mockResolvedValue({
    maxFeePerGas: gwei(30),
    maxPriorityFeePerGas: gwei(1.5),
    lastBaseFeePerGas: gwei(10),
    gasPrice: gwei(11),
  });
  vi.spyOn(chainProvider, "getTransactionCount").mockResolvedValue(3);
  const sent = vi
    .spyOn(chainProvider, "sendTransaction")
    .mockImplementation(async (signed) => ({ hash: utils.keccak256(await signed) }) as never);
  vi.spyOn(chainProvider, "waitForTransaction").mockResolvedValue({ status: 1 } as never);
  return { sent };
}

function embeddedWallet(state: { unlocked: boolean; password?: string }) {
  return installFakeHost({
    wallet_is_unlocked: () => state.unlocked,
    wallet_try_auto_unlock: () => null,
    wallet_unlock: ({ password }) => {
      if (password !== state.password) throw "Incorrect password.";
      state.unlocked = true;
      return signer.address;
    },
    wallet_sign_hash: ({ hashHex }) => {
      if (!state.unlocked) throw "Wallet is locked. Please unlock first.";
      const signature = signer._signingKey().signDigest(hashHex as string);
      return { v: signature.recoveryParam, r: signature.r, s: signature.s };
    },
  });
}

function open(name: "PurchaseGame" | "PurchaseWithTalvo", game: object | null = GAME, profileWallet: string | null = signer.address) {
  backend.queries["games:getGame"] = game;
  modalStore.getState().onOpen(name, { gameId: GAME._id });
  const { wrapper } = walletTestProvider(fakeBackend({ walletAddress: profileWallet }));
  return render(name === "PurchaseGame" ? <PurchaseGameDialog /> : <PurchaseWithTalvoDialog />, { wrapper });
}

const payButton = () => screen.getByTestId("talvo-pay");
const called = (name: string) => backend.calls.filter((call) => call.name === name).map((call) => call.args);

beforeEach(() => {
  resetWalletState();
  signIn();
  backend.queries = { "tokens:getPriceBySymbol": { symbol: "TALVO", usdPrice: "0.0425" } };
  backend.calls = [];
  backend.answers = {
    "payments:createTalvoPaymentIntent": () => ({ paymentId: "pay-1", toAddress: TREASURY }),
  };
});

describe("paying with TALVO inside the host", () => {
  beforeEach(() => walletStore.getState().setWallet(signer.address, "embedded"));

  it("pays exactly the balance: transfer to the intent's address, verification, receipt", async () => {
    embeddedWallet({ unlocked: true });
    const { sent } = chainWith("600");
    const intent = deferred<{ paymentId: string; toAddress: string }>();
    backend.answers["payments:createTalvoPaymentIntent"] = () => intent.promise;
    open("PurchaseWithTalvo");

    expect(await screen.findByText("600 TALVO", { selector: "[data-testid=talvo-balance]" })).toBeInTheDocument();
    expect(screen.getByText("≈ $25.50 USD")).toBeInTheDocument();
    expect(screen.getByText(`${signer.address.slice(0, 6)}…${signer.address.slice(-4)}`)).toBeInTheDocument();
    await userEvent.click(payButton());

    // While a step runs the dialog cannot be left.
    expect(payButton()).toHaveTextContent("Preparing…");
    expect(payButton()).toBeDisabled();
    expect(screen.queryByRole("button", { name: "Close" })).not.toBeInTheDocument();
    await userEvent.keyboard("{Escape}");
    expect(modalStore.getState().modalState?.type).toBe("PurchaseWithTalvo");

    intent.resolve({ paymentId: "pay-1", toAddress: TREASURY });
    expect(await screen.findByText("Purchase complete!")).toBeInTheDocument();
    expect(screen.getByText("Emberfall Chronicles has been added to your library.")).toBeInTheDocument();

    const transfer = utils.parseTransaction(await sent.mock.calls[0][0]);
    expect(transfer.to).toBe(TOKEN);
    expect(transfer.from).toBe(signer.address);
    expect(erc20Interface.decodeFunctionData("transfer", transfer.data).map(String)).toEqual([
      TREASURY,
      utils.parseUnits("600", 18).toString(),
    ]);
    expect(called("payments:createTalvoPaymentIntent")).toEqual([
      {
        gameId: "game-1",
        walletAddress: signer.address,
        tokenAddress: TOKEN,
        chainId: 80002,
        tokenAmountWei: "600000000000000000000",
        usdEstimate: expect.closeTo(25.5, 6),
      },
    ]);
    expect(called("payments:confirmTalvoPayment")).toEqual([{ paymentId: "pay-1", txHash: transfer.hash }]);
    const receipt = screen.getByTestId("receipt-link");
    expect(receipt).toHaveTextContent(`Receipt: ${transfer.hash!.slice(0, 6)}…${transfer.hash!.slice(-4)}`);
    expect(receipt).toHaveAttribute("href", `https://amoy.polygonscan.com/tx/${transfer.hash}`);
  });

  it("one token short: the note, and paying is off", async () => {
    embeddedWallet({ unlocked: true });
    chainWith("599");
    open("PurchaseWithTalvo");
    expect(await screen.findByText("Insufficient TALVO balance. You need 600 TALVO to complete this purchase.")).toBeInTheDocument();
    expect(payButton()).toBeDisabled();
  });

  it("a locked wallet asks for its password; a wrong one stays, the right one unlocks and pays", async () => {
    const host = embeddedWallet({ unlocked: false, password: "correct horse" });
    chainWith("1000");
    open("PurchaseWithTalvo");
    await screen.findByText("1,000 TALVO");
    await userEvent.click(payButton());

    expect(await screen.findByText("Your wallet is locked. Enter your password to unlock and continue the payment.")).toBeInTheDocument();
    expect(called("payments:createTalvoPaymentIntent")).toEqual([]);
    const unlock = screen.getByRole("button", { name: "Unlock & Pay" });
    expect(unlock).toBeDisabled();

    await userEvent.type(screen.getByPlaceholderText("Wallet password…"), "wrong{Enter}");
    expect(await screen.findByText("Incorrect password.")).toBeInTheDocument();
    expect(called("payments:createTalvoPaymentIntent")).toEqual([]);

    await userEvent.clear(screen.getByPlaceholderText("Wallet password…"));
    await userEvent.type(screen.getByPlaceholderText("Wallet password…"), "correct horse");
    await userEvent.click(unlock);
    expect(await screen.findByText("Purchase complete!")).toBeInTheDocument();
    expect(host.callsTo("wallet_unlock")).toEqual([{ password: "wrong" }, { password: "correct horse" }]);
    expect(called("payments:createTalvoPaymentIntent")).toHaveLength(1);
  });
});

describe("the TALVO dialog's other faces", () => {
  it("inside the host without a wallet it offers the setup", async () => {
    embeddedWallet({ unlocked: false });
    chainWith("0");
    open("PurchaseWithTalvo", GAME, null);
    expect(screen.getByText("Set up your wallet to pay with TALVO tokens.")).toBeInTheDocument();
    expect(payButton()).toBeDisabled();
    await userEvent.click(screen.getByRole("button", { name: "Set Up Wallet" }));
    expect(modalStore.getState().modalState?.type).toBe("ConnectWallet");
  });

  it("in a browser without the extension it asks to install it", async () => {
    chainWith("0");
    open("PurchaseWithTalvo", GAME, null);
    expect(screen.getByText("The Talvo Wallet extension is required to pay with TALVO tokens.")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Install Talvo Wallet" }));
    expect(modalStore.getState().modalState?.type).toBe("ExtensionInstall");
  });

  it("a game without a TALVO price cannot be bought with it", () => {
    open("PurchaseWithTalvo", { ...GAME, talvoPrice: 0 });
    expect(screen.getByText("TALVO Purchase Unavailable")).toBeInTheDocument();
    expect(
      screen.getByText("This game cannot be purchased with TALVO tokens at this time. Please use an alternative payment method."),
    ).toBeInTheDocument();
  });

  it("a game the backend does not know closes the dialog instead of locking the page behind nothing", async () => {
    open("PurchaseWithTalvo", null);
    await waitFor(() => expect(modalStore.getState().modalState).toBeNull());
  });
});

describe("the card payment front", () => {
  it("shows the amounts, and Pay Now only names the game and the chosen method", async () => {
    open("PurchaseGame", { ...GAME, price: 1999, originalPrice: 3999 });
    expect(screen.getByText("−50%")).toBeInTheDocument();
    expect(screen.getByText("$39.99")).toBeInTheDocument();
    expect(screen.getByText("VAT included (10%)")).toBeInTheDocument();
    expect(screen.getByTestId("card-total")).toHaveTextContent("$19.99");
    expect(screen.getByRole("radio", { name: "Credit Card" })).toBeChecked();

    await userEvent.click(screen.getByRole("radio", { name: "KAKAO PAY" }));
    await userEvent.click(screen.getByRole("button", { name: "Pay Now" }));
    expect(screen.getByText("Payment flow for Emberfall Chronicles using kakao is not implemented yet.")).toBeInTheDocument();
    expect(backend.calls).toEqual([]);
  });

  it("a free game has nothing to pay: the dialog closes", async () => {
    open("PurchaseGame", { ...GAME, price: 0 });
    await waitFor(() => expect(modalStore.getState().modalState).toBeNull());
  });
});
