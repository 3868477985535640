// "/marketplace/market/:tokenId" (the parameter is the auction index): one auction with its NFT, the
// user's action on it, its bids and the NFT's history.
import { useParams } from "react-router";
import { useDisplayedWallet } from "../../core/layout/useDisplayedWallet";
import { modalStore } from "../../core/modals/modalStore";
import { Button } from "../../core/ui/Button";
import { formatTokenAmount, formatUsdRange, weiToToken } from "../format/amounts";
import { AddressLink } from "../shared/AddressLink";
import { Attributes } from "../shared/Attributes";
import { ContractBox } from "../shared/ContractBox";
import { serviceDate, shortDate } from "../shared/dates";
import { MarketplaceNav } from "../shared/MarketplaceNav";
import { NftImage } from "../shared/NftImage";
import { NftMedia } from "../shared/NftMedia";
import { TransactionHistory } from "../shared/TransactionHistory";
import { usdOf, useTalvoPrice } from "../shared/useTalvoPrice";
import { WalletActionGate } from "../shared/WalletActionGate";
import { marketplace } from "../service/marketplaceClient";
import type { Auction } from "../service/types";
import { useServiceRead } from "../service/useServiceRead";
import { auctionAction, auctionResult, isEnded } from "./auctionState";
import { BidHistory } from "./BidHistory";
import { Countdown } from "./Countdown";
import { loadAuctionPage } from "./loadAuctionPage";

export function MarketItemScreen() {
  const { tokenId: auctionIdx } = useParams();
  const read = useServiceRead(auctionIdx ?? null, (signal) => loadAuctionPage(marketplace, auctionIdx!, signal));

  if (!auctionIdx || (read.status === "done" && !read.data)) {
    return (
      <div className="mx-auto max-w-6xl space-y-2 px-4 py-16 text-center">
        <h1 className="text-2xl font-semibold">Token ID not found</h1>
        <p className="text-muted">This token ID may have been removed or isn&apos;t available yet.</p>
      </div>
    );
  }
  return (
    <div className="mx-auto max-w-6xl space-y-6 px-4 py-8">
      <MarketplaceNav />
      {read.status === "loading" && <div className="grid gap-8 md:grid-cols-2" aria-busy="true"><div className="aspect-square animate-pulse rounded-2xl bg-zinc-200 dark:bg-white/10" /><div className="h-64 animate-pulse rounded-2xl bg-zinc-200 dark:bg-white/10" /></div>}
      {read.status === "failed" && <p className="text-red-500">Failed to load NFT detail.</p>}
      {read.status === "done" && read.data && <AuctionView auction={read.data.auction} history={read.data.history} />}
    </div>
  );
}

function PriceLine({ label, wei, price }: { label: string; wei: string; price: ReturnType<typeof useTalvoPrice> }) {
  const tokens = weiToToken(wei);
  const usd = usdOf(tokens, price);
  return (
    <div>
      <p className="text-muted text-xs">{label}</p>
      <p className="text-xl font-semibold" data-testid={`price-${label.toLowerCase()}`}>
        {formatTokenAmount(tokens, 4)} TALVO
      </p>
      {usd !== null && <p className="text-muted text-xs">{formatUsdRange(usd, 4, 4)}</p>}
    </div>
  );
}

function AuctionView({ auction, history }: { auction: Auction; history: Parameters<typeof TransactionHistory>[0]["events"] }) {
  const wallet = useDisplayedWallet();
  const price = useTalvoPrice();
  const now = new Date();
  const nft = auction.nft;
  const collection = nft?.collection ?? auction.collection;
  const end = serviceDate(auction.expireAt);
  const ended = isEnded(auction, now);
  const result = auctionResult(auction, wallet, now);

  return (
    <div className="grid gap-8 md:grid-cols-2">
      <div className="space-y-4">
        <NftMedia image={nft?.image} animation={nft?.animation_url} name={nft?.name ?? ""} />
        <ContractBox nftCA={auction.nftCA} tokenId={auction.tokenId} />
      </div>
      <div className="space-y-5">
        <div className="flex items-center gap-2">
          <NftImage src={collection?.image} alt="" className="size-8 rounded-full" />
          <span className="font-medium">{collection?.name ?? "—"}</span>
        </div>
        <div>
          <h1 className="text-3xl font-bold" data-testid="nft-name">
            {nft?.name ?? `#${auction.tokenId}`}
          </h1>
          <p className="text-muted">#{auction.tokenId}</p>
          <p className="text-muted text-sm">Minted on {shortDate(nft?.createdAt)}</p>
          {nft?.address && (
            <p className="text-muted text-sm">
              Owner <AddressLink address={nft.address} dots />
            </p>
          )}
          {collection?.description && <p className="text-muted mt-2 text-sm">{collection.description}</p>}
        </div>
        {!ended && end && <Countdown end={end} />}
        <div className="flex gap-8">
          <PriceLine label="Starting" wei={auction.startingBid} price={price} />
          {weiToToken(auction.highestBid) > 0 && <PriceLine label="Current" wei={auction.highestBid} price={price} />}
        </div>
        {result && (
          <p className="text-lg font-semibold" data-testid="auction-result">
            {result}
          </p>
        )}
        <WalletActionGate>{(connected) => <AuctionActionButton auction={auction} wallet={connected} />}</WalletActionGate>
        <BidHistory auction={auction} wallet={wallet} />
        <Attributes attributes={nft?.attributes} />
        <TransactionHistory events={history} />
      </div>
    </div>
  );
}

function AuctionActionButton({ auction, wallet }: { auction: Auction; wallet: string }) {
  const action = auctionAction(auction, wallet, new Date());
  const open = modalStore.getState().onOpen;
  if (action === "claim") {
    return (
      <Button
        size="lg"
        onClick={() =>
          open("NFTClaimSuccessBid", {
            nftCA: auction.nftCA,
            tokenId: auction.tokenId,
            image: auction.nft?.image,
            collectionName: auction.nft?.collection?.name ?? auction.collection?.name,
            name: auction.nft?.name,
            auctionIdx: auction.auctionIdx,
            userWallet: wallet,
            claimType: "NFT",
          })
        }
      >
        Claim this NFT
      </Button>
    );
  }
  if (action === "cancel") {
    return (
      <Button size="lg" variant="outline" onClick={() => open("NFTSaleCancel", { nft: auction, userWallet: wallet })}>
        Cancel Sale
      </Button>
    );
  }
  if (action === "bid") {
    return (
      <Button size="lg" onClick={() => open("NFTBid", { nft: auction, userWallet: wallet })}>
        Place Bid
      </Button>
    );
  }
  return null;
}
