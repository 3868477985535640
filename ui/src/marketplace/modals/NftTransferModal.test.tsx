import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { BigNumber } from "ethers";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { modalStore } from "../../core/modals/modalStore";
import { chainProvider } from "../../store/chain/chainProvider";
import { NftTransferModal } from "./NftTransferModal";

const OWNER = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";
const RECIPIENT = "0x3C44CdDdB6a900fa2b585dd299e03d12FA4293BC";
const nft = { tokenId: 4, nftCA: "0xe7f1725E7734CE288F8367e1Bb143E90bb3F0512", name: "Ember Owl", collection: { name: "Grovehall Founders" } };

beforeEach(() => {
  modalStore.getState().onOpen("NFTTransfer", { nft, nftCA: nft.nftCA, tokenId: nft.tokenId, userWallet: OWNER });
});

const recipientField = () => screen.getByPlaceholderText("0x...");
const confirm = () => screen.getByRole("button", { name: "Confirm Transfer" });

describe("NFTTransfer", () => {
  it("estimates only for a valid address and shows gas at the fixed price", async () => {
    const estimate = vi.spyOn(chainProvider, "estimateGas").mockResolvedValue(BigNumber.from(80_000));
    render(<NftTransferModal />);
    fireEvent.change(recipientField(), { target: { value: "0x1234" } });
    expect(confirm()).toBeDisabled();
    expect(estimate).not.toHaveBeenCalled();
    fireEvent.change(recipientField(), { target: { value: RECIPIENT } });
    // 80 000 gas × 0.06 gwei.
    expect(await screen.findByText("0.0000048 POL")).toBeInTheDocument();
    expect(confirm()).toBeEnabled();
  });

  it("says so when the chain cannot estimate the transfer to that address", async () => {
    vi.spyOn(chainProvider, "estimateGas").mockRejectedValue(new Error("execution reverted"));
    render(<NftTransferModal />);
    fireEvent.change(recipientField(), { target: { value: RECIPIENT } });
    expect(await screen.findByText("Could not estimate gas for this address")).toBeInTheDocument();
    await waitFor(() => expect(confirm()).toBeDisabled());
  });
});
