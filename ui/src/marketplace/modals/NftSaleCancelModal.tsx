// "NFTSaleCancel": the seller takes back an auction nobody has bid on.
import { useModalParams } from "../../core/modals/useModal";
import { transactionBuilders } from "../../store/chain/transactionBuilders";
import type { Auction } from "../service/types";
import { auctionSummary } from "./auctionSummary";
import { closingText } from "./NftModalFrame";
import { SingleStepModal } from "./SingleStepModal";

export function NftSaleCancelModal() {
  const { nft: auction, userWallet } = useModalParams<{ nft: Auction; userWallet: string }>("NFTSaleCancel");
  if (!auction || !userWallet) return null;
  return (
    <SingleStepModal
      requestKey={`cancel:${auction.auctionIdx}:${userWallet}`}
      build={() => transactionBuilders.cancelAuction({ from: userWallet, auctionIndex: auction.auctionIdx })}
      nft={auctionSummary(auction)}
      offerUnlock
      texts={{
        title: "Cancel Auction",
        subtitle: "You are about to cancel the auction for this item.",
        confirmLabel: "Confirm Cancellation",
        defaultError: "Auction cancellation failed",
        success: { title: "Auction Cancelled!", text: closingText("Your auction has been cancelled successfully.") },
        notes: [
          "Once confirmed, the auction cancellation cannot be undone.",
          "A gas fee is required to cancel the auction. The gas fee can fluctuate in real-time.",
        ],
      }}
    />
  );
}
