// "NFTClaimSuccessBid": after the auction's end the winner claims the NFT ("NFT"), or tokens are
// reclaimed ("Token"); either settles the auction.
import { useModalParams } from "../../core/modals/useModal";
import { transactionBuilders } from "../../store/chain/transactionBuilders";
import { closingText, GAS_NOTE } from "./NftModalFrame";
import { SingleStepModal, type SingleStepTexts } from "./SingleStepModal";

interface ClaimParams extends Record<string, unknown> {
  nftCA: string;
  tokenId: string | number;
  image?: string;
  collectionName?: string;
  name?: string;
  auctionIdx: string | number;
  userWallet: string;
  claimType: "NFT" | "Token";
}

const NOTES = ["Once confirmed, this action cannot be undone.", GAS_NOTE];

const TEXTS: Record<ClaimParams["claimType"], SingleStepTexts> = {
  NFT: {
    title: "Claim NFT",
    subtitle: "You are the highest bidder. Claim your NFT now.",
    confirmLabel: "Confirm Claim",
    defaultError: "Withdraw bid failed",
    success: { title: "NFT Claimed!", text: closingText("Your NFT has been claimed successfully.") },
    notes: NOTES,
  },
  Token: {
    title: "Reclaim Tokens",
    subtitle: "The auction has ended. Reclaim your tokens now.",
    confirmLabel: "Confirm Reclaim",
    defaultError: "Withdraw bid failed",
    success: { title: "Tokens Reclaimed!", text: closingText("Your tokens have been reclaimed successfully.") },
    notes: NOTES,
  },
};

export function NftClaimSuccessBidModal() {
  const params = useModalParams<ClaimParams>("NFTClaimSuccessBid");
  const { auctionIdx, userWallet } = params;
  if (auctionIdx === undefined || !userWallet) return null;
  const claimType = params.claimType === "Token" ? "Token" : "NFT";
  const build = () =>
    claimType === "NFT"
      ? transactionBuilders.claimNft({ from: userWallet, auctionIndex: auctionIdx })
      : transactionBuilders.reclaimTokens({ from: userWallet, auctionIndex: auctionIdx });
  return (
    <SingleStepModal
      requestKey={`claim:${claimType}:${auctionIdx}:${userWallet}`}
      build={build}
      nft={{ image: params.image, collectionName: params.collectionName, name: params.name }}
      texts={TEXTS[claimType]}
    />
  );
}
