import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { utils, Wallet } from "ethers";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { modalStore } from "../../core/modals/modalStore";
import { resetWalletState } from "../../launcher/wallet/testing/resetWalletState";
import { chainProvider } from "../../store/chain/chainProvider";
import { auctionInterface, erc20Interface } from "../../store/chain/contracts";
import { networkConfig } from "../../store/chain/networkConfig";
import type { Auction } from "../service/types";
import { NftBidModal } from "./NftBidModal";
import { embeddedWalletHost, stubChainNode } from "./testing/embeddedChain";
import { SETTLE_DELAY_MS } from "./useNftModalFlow";

const key = new Wallet(`0x${"24".repeat(32)}`);
const AUCTION_CONTRACT = "0x9fE46736679d2D9a65F0992F2272dE9f3c7fa6e0";
const TOKEN = "0x5FbDB2315678afecb367f032d93F642f64180aa3";
const auction: Auction = {
  auctionIdx: 7,
  nftCA: "0xe7f1725E7734CE288F8367e1Bb143E90bb3F0512",
  tokenId: 4,
  address: "0x1111111111111111111111111111111111111111",
  startingBid: "99500000000000000000",
  highestBid: "0",
  expireAt: Date.now() / 1000 + 3600,
  complete: false,
  biddings: [],
};

const configured = { ...networkConfig };
afterEach(() => void Object.assign(networkConfig, configured));

let broadcasts: string[];
beforeEach(() => {
  Object.assign(networkConfig, { nftAuctionAddress: AUCTION_CONTRACT, talvoTokenAddress: TOKEN });
  resetWalletState();
  embeddedWalletHost(key);
  broadcasts = stubChainNode(50_000);
  vi.spyOn(chainProvider, "waitForTransaction").mockResolvedValue({ status: 1 } as never);
  modalStore.getState().onOpen("NFTBid", { nft: auction, userWallet: key.address });
});

const confirmButton = () => screen.getByTestId("nft-modal-confirm");

describe("NFTBid", () => {
  it("starts at the starting bid rounded up and refuses a bid that does not beat it", async () => {
    render(<NftBidModal />);
    const field = screen.getByLabelText("Your Bid") as HTMLInputElement;
    expect(field.value).toBe("100");
    // 100 beats a starting bid of 99.5.
    await waitFor(() => expect(confirmButton()).toBeEnabled());
    fireEvent.change(field, { target: { value: "99" } });
    expect(await screen.findByText("Bid must be higher than 99.5 TALVO")).toBeInTheDocument();
    expect(confirmButton()).toBeDisabled();
    await userEvent.click(screen.getByRole("button", { name: "Increase price" }));
    expect(field.value).toBe("100");
  });

  it("approves the amount to the auction contract, then bids it", async () => {
    render(<NftBidModal />);
    fireEvent.change(screen.getByLabelText("Your Bid"), { target: { value: "150" } });
    await waitFor(() => expect(confirmButton()).toHaveTextContent("Approve Transaction"));
    await waitFor(() => expect(confirmButton()).toBeEnabled());
    await userEvent.click(confirmButton());
    await waitFor(() => expect(confirmButton()).toHaveTextContent("Confirm Bid"));
    vi.useFakeTimers({ shouldAdvanceTime: true });
    fireEvent.click(confirmButton());
    // Success waits a moment after the block; step the clock until it shows, a second at a time.
    const placed = () => screen.queryByText("Bid Placed!", { selector: "p" });
    for (let waited = 0; !placed() && waited <= 3 * SETTLE_DELAY_MS; waited += 1000) await vi.advanceTimersByTimeAsync(1000);
    vi.useRealTimers();
    expect(placed()).toBeInTheDocument();
    expect(broadcasts).toHaveLength(2);

    const [approval, bid] = broadcasts.map((signed) => utils.parseTransaction(signed));
    const amount = utils.parseEther("150");
    expect(approval.to).toBe(TOKEN);
    expect(erc20Interface.decodeFunctionData("approve", approval.data).map(String)).toEqual([AUCTION_CONTRACT, amount.toString()]);
    expect(bid.to).toBe(AUCTION_CONTRACT);
    expect(auctionInterface.decodeFunctionData("bid", bid.data).map(String)).toEqual(["7", amount.toString()]);
  });
});
