// "/account/wallet/nft": every NFT the user's wallet holds, in one read, revealed 20 at a time.
import { useEffect, useState } from "react";
import { Link } from "react-router";
import { InfiniteListSentinel } from "../../../core/backend/InfiniteListSentinel";
import { useDisplayedWallet } from "../../../core/layout/useDisplayedWallet";
import { Button } from "../../../core/ui/Button";
import { NftImage } from "../../../marketplace/shared/NftImage";
import { marketplace } from "../../../marketplace/service/marketplaceClient";
import { useServiceRead } from "../../../marketplace/service/useServiceRead";
import { WalletCard } from "../WalletCard/WalletCard";
import { firstRevealed, REVEAL_STEP, revealMore } from "./revealedCount";

export function NftListScreen() {
  const wallet = useDisplayedWallet();
  const owned = useServiceRead(wallet ? `owned:${wallet}` : null, (signal) => marketplace.ownedNfts(wallet!, signal));
  const nfts = owned.status === "done" ? owned.data : [];
  const [shown, setShown] = useState(0);
  useEffect(() => setShown(firstRevealed(nfts.length)), [nfts]);

  return (
    <div className="space-y-6">
      <header>
        <h1 className="text-3xl font-bold tracking-tight">My NFT Collection</h1>
        <p className="text-muted mt-2">
          Your NFT collection on-chain. If you do not see your NFTs, try visit our wallet page to see all your NFTs
        </p>
      </header>
      {!wallet ? (
        <div className="space-y-4">
          <p className="text-muted">Connect your wallet to view your NFTs.</p>
          <WalletCard />
        </div>
      ) : owned.status === "loading" ? (
        <div className="grid grid-cols-2 gap-4 md:grid-cols-4">
          {Array.from({ length: 8 }, (_, index) => (
            <div key={index} className="aspect-[3/4] animate-pulse rounded-xl bg-zinc-200 dark:bg-white/10" />
          ))}
        </div>
      ) : owned.status === "failed" ? (
        <div className="space-y-2">
          <p className="text-red-500">Couldn’t load your NFTs.</p>
          <Button variant="outline" onClick={owned.retry}>
            Retry
          </Button>
        </div>
      ) : nfts.length === 0 ? (
        <p className="text-muted">No NFTs found.</p>
      ) : (
        <>
          <div className="grid grid-cols-2 gap-4 md:grid-cols-4" data-testid="owned-nfts">
            {nfts.slice(0, shown).map((nft) => (
              <Link
                key={`${nft.nftCA}:${nft.tokenId}`}
                to={`/account/wallet/nft/${encodeURIComponent(String(nft.tokenId))}?nftCA=${encodeURIComponent(nft.nftCA)}`}
                className="surface block p-3"
              >
                <NftImage src={nft.image} alt={nft.name ?? ""} className="aspect-square w-full rounded-lg" />
                <p className="text-muted mt-2 truncate text-xs">{nft.collection?.name ?? "—"}</p>
                <p className="truncate font-semibold">{nft.name}</p>
                <p className="text-muted text-xs">#{nft.tokenId}</p>
              </Link>
            ))}
          </div>
          {shown < nfts.length && <p className="text-muted text-center text-sm">Loading more…</p>}
          <InfiniteListSentinel
            status={shown < nfts.length ? "CanLoadMore" : "Exhausted"}
            loadMore={() => setShown((current) => revealMore(current, nfts.length))}
            pageSize={REVEAL_STEP}
            marginPx={400}
          />
        </>
      )}
    </div>
  );
}
