// "/account/wallet/nft/:nftId?nftCA=": one NFT of the user's with what its owner can do with it.
import { Link, useParams, useSearchParams } from "react-router";
import { modalStore } from "../../../core/modals/modalStore";
import { Button } from "../../../core/ui/Button";
import { formatTokenAmount, sameAddress, weiToToken } from "../../../marketplace/format/amounts";
import { AddressLink } from "../../../marketplace/shared/AddressLink";
import { Attributes } from "../../../marketplace/shared/Attributes";
import { ContractBox } from "../../../marketplace/shared/ContractBox";
import { shortDate } from "../../../marketplace/shared/dates";
import { NftMedia } from "../../../marketplace/shared/NftMedia";
import { TransactionHistory } from "../../../marketplace/shared/TransactionHistory";
import { WalletActionGate } from "../../../marketplace/shared/WalletActionGate";
import { marketplace } from "../../../marketplace/service/marketplaceClient";
import type { Nft } from "../../../marketplace/service/types";
import { useServiceRead } from "../../../marketplace/service/useServiceRead";
import { ownerPanel } from "./nftActions";

export function NftDetailScreen() {
  const { nftId } = useParams();
  const [params] = useSearchParams();
  const nftCA = params.get("nftCA");
  const key = nftId && nftCA ? `${nftCA}:${nftId}` : null;
  const read = useServiceRead(key, async (signal) => {
    const [nft, history] = await Promise.all([marketplace.nftDetail(nftCA!, nftId!, signal), marketplace.nftHistory(nftCA!, nftId!, signal)]);
    return { nft, history };
  });

  if (!key) return <p className="text-muted">This NFT link is missing its contract address or token id.</p>;
  if (read.status === "loading") return <p className="text-muted">Loading NFT…</p>;
  if (read.status === "failed") {
    return (
      <div className="space-y-2">
        <p className="text-red-500">Failed to load NFT detail.</p>
        <Button variant="outline" onClick={read.retry}>
          Retry
        </Button>
      </div>
    );
  }
  if (!read.data.nft) return <p className="text-muted">This NFT could not be found.</p>;
  const nft = read.data.nft;
  const lastPrice = weiToToken(nft.lastPrice);

  return (
    <div className="grid gap-8 md:grid-cols-2">
      <div className="space-y-4">
        <NftMedia image={nft.image} animation={nft.animation_url} name={nft.name ?? ""} />
        <ContractBox nftCA={nft.nftCA} tokenId={nft.tokenId} />
      </div>
      <div className="space-y-5">
        <p className="text-muted font-medium">{nft.collection?.name ?? "—"}</p>
        <div>
          <h1 className="text-3xl font-bold" data-testid="nft-name">
            {nft.name}
          </h1>
          <p className="text-muted">#{nft.tokenId}</p>
          <p className="text-muted text-sm">Minted on {shortDate(nft.createdAt)}</p>
          {nft.address && (
            <p className="text-muted text-sm">
              Owner <AddressLink address={nft.address} dots />
            </p>
          )}
        </div>
        <div>
          <p className="text-muted text-xs">Recent Sale Price</p>
          <p className="text-xl font-semibold">{formatTokenAmount(lastPrice, 4)} TALVO</p>
        </div>
        {nft.collection?.description && <p className="text-muted text-sm">{nft.collection.description}</p>}
        <WalletActionGate>{(wallet) => (sameAddress(wallet, nft.address) ? <OwnerActions nft={nft} wallet={wallet} /> : null)}</WalletActionGate>
        <Attributes attributes={nft.attributes} />
        <TransactionHistory events={read.data.history} />
      </div>
    </div>
  );
}

function OwnerActions({ nft, wallet }: { nft: Nft; wallet: string }) {
  const panel = ownerPanel(nft);
  const open = modalStore.getState().onOpen;
  const base = { nft, nftCA: nft.nftCA, tokenId: nft.tokenId };
  return (
    <div className="surface space-y-3 p-4" data-testid="owner-actions">
      {panel.inUse && <p className="font-medium">Item is in use</p>}
      {panel.listed && (
        <>
          <p className="font-medium">Item listed on marketplace.</p>
          <p className="text-muted text-sm">If you have claimed this item, It will soon be available once blockchain confirms the transaction.</p>
          <Link to="/marketplace/market" className="text-brand-500 underline">
            View on marketplace
          </Link>
        </>
      )}
      {panel.play && (
        <>
          <p className="text-sm">{panel.play.text}</p>
          <Button variant="outline" onClick={() => open("NFTSwitchPlay", { ...base, type: panel.play!.type, userWallet: wallet })}>
            {panel.play.button}
          </Button>
        </>
      )}
      {panel.canTransferAndSell && (
        <div className="flex gap-2">
          <Button variant="outline" onClick={() => open("NFTTransfer", { ...base, userWallet: wallet })}>
            Transfer
          </Button>
          <Button onClick={() => open("NFTSalePost", base)}>Sell</Button>
        </div>
      )}
    </div>
  );
}
