// "NFTBid": approve the bid amount to the auction contract, then place the bid.
import { useState } from "react";
import { useModalParams } from "../../core/modals/useModal";
import { contractAddress } from "../../store/chain/networkConfig";
import { transactionBuilders } from "../../store/chain/transactionBuilders";
import type { TransactionRequest } from "../../store/chain/walletRequests";
import { tokenToWei } from "../format/amounts";
import type { Auction } from "../service/types";
import { auctionSummary } from "./auctionSummary";
import { bidError, initialBid } from "./bidRules";
import { closingText, NftModalFrame } from "./NftModalFrame";
import { PriceField } from "./PriceField";
import { useApprovalFee } from "./useApprovalFee";
import { useNftModalFlow } from "./useNftModalFlow";

export function NftBidModal() {
  const { nft: auction, userWallet } = useModalParams<{ nft: Auction; userWallet: string }>("NFTBid");
  if (!auction || !userWallet) return null;
  return <BidForm auction={auction} wallet={userWallet} />;
}

function BidForm({ auction, wallet }: { auction: Auction; wallet: string }) {
  const [price, setPrice] = useState(() => initialBid(auction));
  const [approved, setApproved] = useState(false);
  const [buildFailed, setBuildFailed] = useState(false);
  const flow = useNftModalFlow();
  const fee = useApprovalFee(wallet, price);
  const tooLow = bidError(auction, price);

  async function build(make: () => Promise<TransactionRequest>): Promise<TransactionRequest | null> {
    try {
      const request = await make();
      setBuildFailed(false);
      return request;
    } catch (error) {
      console.warn("[web3] could not prepare transaction", error);
      setBuildFailed(true);
      return null;
    }
  }

  async function confirm() {
    const amount = tokenToWei(price);
    if (!approved) {
      const request = await build(() =>
        transactionBuilders.tokenApproval({ from: wallet, spender: contractAddress("nftAuctionAddress"), amount }),
      );
      if (request && (await flow.runStep(request, "WalletApproval", "Approval failed"))) setApproved(true);
      return;
    }
    const request = await build(() => transactionBuilders.bid({ from: wallet, auctionIndex: auction.auctionIdx, price: amount }));
    if (request && (await flow.runStep(request, "WalletConfirmation", "Bid failed", { settle: true }))) flow.succeed();
  }

  return (
    <NftModalFrame
      title="Place Bid"
      subtitle="You are about to place a bid for this item."
      nft={auctionSummary(auction)}
      fee={fee}
      notes={[
        "You need to pay a gas fee for the transaction that occurs when you place a bid. The gas fee can fluctuate in real-time.",
        "At the end of the auction, the bid with the highest amount will be the winning bid.",
      ]}
      flow={flow}
      confirmLabel={approved ? "Confirm Bid" : "Approve Transaction"}
      confirmDisabled={tooLow !== null || fee.kind !== "known"}
      onConfirm={() => void confirm()}
      buildFailed={buildFailed}
      success={{ title: "Bid Placed!", text: closingText("Your bid has been placed successfully.") }}
    >
      <PriceField label="Your Bid" value={price} onChange={setPrice} disabled={flow.sending || approved} />
      {tooLow && (
        <p role="alert" className="mt-1 text-xs text-red-600 dark:text-red-400">
          {tooLow}
        </p>
      )}
    </NftModalFrame>
  );
}
