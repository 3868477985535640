import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { Wallet } from "ethers";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { modalStore } from "../../core/modals/modalStore";
import { resetWalletState } from "../../launcher/wallet/testing/resetWalletState";
import { chainProvider } from "../../store/chain/chainProvider";
import { networkConfig } from "../../store/chain/networkConfig";
import type { Auction } from "../service/types";
import { NftSaleCancelModal } from "./NftSaleCancelModal";
import { embeddedWalletHost, stubChainNode } from "./testing/embeddedChain";

const key = new Wallet(`0x${"42".repeat(32)}`);
const auction: Auction = {
  auctionIdx: 3,
  nftCA: "0xe7f1725E7734CE288F8367e1Bb143E90bb3F0512",
  tokenId: 4,
  nft: { tokenId: 4, nftCA: "0xe7f1725E7734CE288F8367e1Bb143E90bb3F0512", name: "Ember Owl", collection: { name: "Grovehall Founders" } },
  address: key.address,
  startingBid: "100000000000000000000",
  highestBid: "0",
  expireAt: Date.now() / 1000 + 3600,
  complete: false,
  biddings: [],
};

// Unit builds configure no contracts; this test's auction contract is the local chain's.
const configured = networkConfig.nftAuctionAddress;
afterEach(() => void (networkConfig.nftAuctionAddress = configured));

beforeEach(() => {
  networkConfig.nftAuctionAddress = "0x9fE46736679d2D9a65F0992F2272dE9f3c7fa6e0";
  resetWalletState();
  stubChainNode(100_000);
  modalStore.getState().onOpen("NFTSaleCancel", { nft: auction, userWallet: key.address });
});

describe("NFTSaleCancel", () => {
  it("shows the fee of the prepared request, sends it and offers Close & Refresh once mined", async () => {
    const host = embeddedWalletHost(key);
    const mined = vi.spyOn(chainProvider, "waitForTransaction").mockResolvedValue({ status: 1 } as never);
    render(<NftSaleCancelModal />);
    // 100 000 gas at the fixed 0.06 gwei.
    expect(await screen.findByText("0.000006 POL")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Confirm Cancellation" }));
    expect(await screen.findByText("Auction Cancelled!", { selector: "p" })).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Close & Refresh" })).toBeInTheDocument();
    expect(host.callsTo("wallet_sign_hash")).toHaveLength(1);
    expect(mined).toHaveBeenCalledWith(expect.stringMatching(/^0x[0-9a-f]{64}$/), 1);
  });

  it("offers to unlock a locked wallet instead of confirming", async () => {
    embeddedWalletHost(key, false);
    render(<NftSaleCancelModal />);
    await waitFor(() => expect(screen.getByRole("button", { name: "Confirm Cancellation" })).toBeEnabled());
    await userEvent.click(screen.getByRole("button", { name: "Confirm Cancellation" }));
    expect(await screen.findByText("Your wallet is locked. Unlock it to confirm this transaction.")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Unlock Wallet" }));
    expect(modalStore.getState().modalState?.type).toBe("ConnectWallet");
  });

  it("reports a transaction the chain reverted with the modal's own error", async () => {
    embeddedWalletHost(key);
    vi.spyOn(chainProvider, "waitForTransaction").mockResolvedValue({ status: 0 } as never);
    render(<NftSaleCancelModal />);
    await waitFor(() => expect(screen.getByRole("button", { name: "Confirm Cancellation" })).toBeEnabled());
    await userEvent.click(screen.getByRole("button", { name: "Confirm Cancellation" }));
    expect(await screen.findByText("Auction cancellation failed")).toBeInTheDocument();
    expect(screen.queryByText("Auction Cancelled!")).not.toBeInTheDocument();
  });
});
