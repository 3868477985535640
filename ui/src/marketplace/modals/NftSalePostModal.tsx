// "NFTSalePost": lets the auction contract move the owner's NFTs of this collection (once), then lists
// the NFT for a three-day auction at the typed starting price.
import { useState } from "react";
import { useDisplayedWallet } from "../../core/layout/useDisplayedWallet";
import { useModalParams } from "../../core/modals/useModal";
import { contractAddress } from "../../store/chain/networkConfig";
import { transactionBuilders } from "../../store/chain/transactionBuilders";
import { formatTokenAmount, tokenToWei, weiToToken } from "../format/amounts";
import type { Nft } from "../service/types";
import { NftModalFrame } from "./NftModalFrame";
import { PriceField } from "./PriceField";
import { useApprovalFee } from "./useApprovalFee";
import { useNftModalFlow } from "./useNftModalFlow";
import { useOperatorApproval } from "./useOperatorApproval";

const LISTED_TEXT =
  "Your NFT has been listed successfully. It may take a moment to appear on the marketplace while the blockchain confirms the transaction.";

export function NftSalePostModal() {
  const { nft, nftCA, tokenId } = useModalParams<{ nft: Nft; nftCA: string; tokenId: string | number }>("NFTSalePost");
  const wallet = useDisplayedWallet();
  if (!nft || !nftCA || tokenId === undefined || !wallet) return null;
  return <SaleForm nft={nft} nftCA={nftCA} tokenId={tokenId} wallet={wallet} />;
}

function SaleForm({ nft, nftCA, tokenId, wallet }: { nft: Nft; nftCA: string; tokenId: string | number; wallet: string }) {
  const [price, setPrice] = useState("0");
  const [buildFailed, setBuildFailed] = useState(false);
  const flow = useNftModalFlow();
  const fee = useApprovalFee(wallet, price);
  const { approved, approval, markApproved } = useOperatorApproval({
    nftContract: nftCA,
    owner: wallet,
    operator: contractAddress("nftAuctionAddress"),
    buildApproval: () => transactionBuilders.marketplaceApproval({ from: wallet, nftContract: nftCA }),
  });

  async function confirm() {
    if (approved === false) {
      if (approval.status !== "ready") return;
      if (await flow.runStep(approval.request, "WalletApproval", "Approval failed")) markApproved();
      return;
    }
    let request;
    try {
      request = await transactionBuilders.listForAuction({ from: wallet, nftContract: nftCA, tokenId, price: tokenToWei(price) });
      setBuildFailed(false);
    } catch (error) {
      console.warn("[web3] could not prepare the listing", error);
      setBuildFailed(true);
      flow.setError(error instanceof Error && /not registered for auction/.test(error.message) ? error.message : null);
      return;
    }
    if (await flow.runStep(request, "WalletConfirmation", "Confirmation failed", { settle: true })) flow.succeed();
  }

  const recent = weiToToken(nft.lastPrice);
  return (
    <NftModalFrame
      title="Sell NFT"
      nft={{ image: nft.image, collectionName: nft.collection?.name, name: nft.name }}
      fee={fee}
      notes={[
        "The auction will commence immediately upon successful approval and will run for a duration of three days.",
        "If a new highest bid is placed within the last three hours, the auction will automatically extend by an additional three hours.",
        "The transaction fee is paid by the seller and is used to cover the cost of the transaction and subsequent gas fees.",
        "The gas fee is paid by the seller and is used to cover the cost of the transaction and subsequent gas fees.",
      ]}
      flow={flow}
      confirmLabel={approved === false ? "Approve Transaction" : "Confirm Transaction"}
      confirmDisabled={approved === null || !(Number(price) > 0) || (approved === false && approval.status !== "ready")}
      onConfirm={() => void confirm()}
      buildFailed={buildFailed || (approved === false && approval.status === "failed")}
      offerUnlock
      success={{ title: "Listing Submitted!", text: LISTED_TEXT }}
    >
      <div className="mt-4 flex items-center justify-between text-sm">
        <span className="text-muted">Recent Price</span>
        <span className="font-medium">{recent > 0 ? `${formatTokenAmount(recent, 4)} TALVO` : "—"}</span>
      </div>
      <PriceField label="Starting Price" value={price} onChange={setPrice} disabled={flow.sending} />
    </NftModalFrame>
  );
}
