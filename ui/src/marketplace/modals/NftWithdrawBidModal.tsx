// "NFTWithdrawBid": a bidder takes back a bid that was outbid.
import { useModalParams } from "../../core/modals/useModal";
import { transactionBuilders } from "../../store/chain/transactionBuilders";
import { closingText, GAS_NOTE } from "./NftModalFrame";
import { SingleStepModal } from "./SingleStepModal";

interface WithdrawParams extends Record<string, unknown> {
  auctionIdx: string | number;
  bidIdx: string | number;
  image?: string;
  collectionName?: string;
  name?: string;
  /** Display text of the bid. */
  amount: string;
  userWallet: string;
}

export function NftWithdrawBidModal() {
  const params = useModalParams<WithdrawParams>("NFTWithdrawBid");
  const { auctionIdx, bidIdx, userWallet } = params;
  if (auctionIdx === undefined || bidIdx === undefined || !userWallet) return null;
  return (
    <SingleStepModal
      requestKey={`withdraw:${auctionIdx}:${bidIdx}:${userWallet}`}
      build={() => transactionBuilders.withdrawBid({ from: userWallet, auctionIndex: auctionIdx, bidIndex: bidIdx })}
      nft={{ image: params.image, collectionName: params.collectionName, name: params.name }}
      texts={{
        title: "Withdraw Bid",
        subtitle: "You are about to withdraw your bid for this item.",
        confirmLabel: "Confirm Withdrawal",
        defaultError: "Withdraw bid failed",
        success: { title: "Bid Withdrawn!", text: closingText("Your bid has been withdrawn successfully.") },
        notes: ["Once confirmed, the bid withdrawal cannot be undone.", GAS_NOTE],
      }}
    >
      <div className="mt-4 flex items-center justify-between text-sm">
        <span className="text-muted">Bid Amount</span>
        <span className="font-semibold" data-testid="withdraw-amount">
          {params.amount}
        </span>
      </div>
    </SingleStepModal>
  );
}
