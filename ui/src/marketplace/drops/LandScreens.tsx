// The land drop: its collections, one collection's parcels, and one parcel.
import { Link, useParams } from "react-router";
import { useDisplayedWallet } from "../../core/layout/useDisplayedWallet";
import { Button } from "../../core/ui/Button";
import { formatCompact, formatUsdRange, shortenAddressDots, weiToToken } from "../format/amounts";
import { Attributes } from "../shared/Attributes";
import { NftImage } from "../shared/NftImage";
import { PageButtons } from "../shared/PageButtons";
import { useQueryPage } from "../shared/useQueryPage";
import { usdOf, useTalvoPrice } from "../shared/useTalvoPrice";
import { WalletActionGate } from "../shared/WalletActionGate";
import { marketplace } from "../service/marketplaceClient";
import type { LandNft } from "../service/types";
import { useServiceRead } from "../service/useServiceRead";
import { landFigures } from "./dropFigures";
import { CollectionHeader, Figure, ProjectBanner, SoldBar } from "./DropParts";
import { projectByPath, useDrops } from "./useDropCatalogue";

const LAND_PAGE_SIZE = 12;
const landPath = "/marketplace/drops/projects/land";

export function LandProjectScreen() {
  const drops = useDrops();
  const list = useServiceRead("land-collections", (signal) => marketplace.landCollections(signal));
  const project = drops.status === "done" ? projectByPath(drops.data.projects, "land") : undefined;
  return (
    <div className="space-y-6">
      {drops.status === "loading" && <p className="text-muted">Loading...</p>}
      {project && drops.status === "done" && <ProjectBanner project={project} figures={landFigures(drops.data.land)} nftOnSale={drops.data.land.nftOnSale} />}
      <div className="grid gap-4 md:grid-cols-3">
        {(list.status === "done" ? list.data.collections : []).map((collection) => {
          const id = String(collection.collectionId ?? collection.id);
          const figures = { sold: collection.soldAmount ?? 0, total: collection.totalAmount ?? 0 };
          return (
            <Link key={id} to={`${landPath}/${encodeURIComponent(id)}`} className="surface block space-y-2 p-4" data-testid="land-collection">
              <NftImage src={collection.imageUrl ?? collection.image} alt={collection.name} className="aspect-video w-full rounded-lg" />
              <p className="font-semibold">{collection.name}</p>
              <div className="grid grid-cols-2 gap-2">
                <Figure label="Total Volume">{formatCompact(weiToToken(String(collection.totalVolume ?? 0)))}</Figure>
                <Figure label="Price">{formatCompact(weiToToken(String(collection.price ?? 0)))} TALVO</Figure>
                <Figure label="Status">{figures.sold < figures.total ? "On Sale" : "Soldout"}</Figure>
              </div>
              <SoldBar figures={figures} />
            </Link>
          );
        })}
      </div>
    </div>
  );
}

export function LandCollectionScreen() {
  const { collectionId = "" } = useParams();
  const [page, setPage] = useQueryPage();
  const price = useTalvoPrice();
  const read = useServiceRead(`land:${collectionId}:${page}`, (signal) => marketplace.landCollection(collectionId, page, LAND_PAGE_SIZE, signal));
  if (read.status === "loading") return <p className="text-muted">Loading...</p>;
  if (read.status === "failed" || !read.data) return <p className="text-muted">Not found</p>;
  const collection = read.data;
  const total = collection.landCount ?? collection.nfts.length;
  const sold = total - (collection.nftOnSale ?? 0);
  const last = Math.max(1, Math.ceil(total / LAND_PAGE_SIZE));
  return (
    <div className="space-y-6">
      <CollectionHeader name={collection.name} description={collection.description}>
        <div className="grid grid-cols-3 gap-3">
          <Figure label="Total Volume">{formatCompact(weiToToken(String(collection.totalVolume ?? 0)))} TALVO</Figure>
          <Figure label="Total NFTs">{total}</Figure>
          <Figure label="Fee">10%</Figure>
        </div>
        <SoldBar figures={{ sold, total }} suffix=" sold" />
      </CollectionHeader>
      <div className="grid grid-cols-2 gap-4 md:grid-cols-4">
        {collection.nfts.map((nft) => {
          const tokens = weiToToken(String(nft.price ?? 0));
          const usd = usdOf(tokens, price);
          return (
            <Link key={String(nft.tokenId)} to={`${landPath}/${encodeURIComponent(collectionId)}/${nft.tokenId}`} className="surface block p-3">
              <NftImage src={nft.image} alt={nft.name} className="aspect-square w-full rounded-lg" />
              <p className="mt-2 truncate font-semibold">{nft.name}</p>
              {nft.sold && <span className="rounded bg-zinc-600 px-1.5 text-xs text-white">Sold</span>}
              <p className="text-sm">
                <span className="text-muted">Price</span> {formatCompact(tokens)} TALVO
              </p>
              {usd !== null && <p className="text-muted text-xs">$ {usd.toFixed(4)}</p>}
            </Link>
          );
        })}
      </div>
      <PageButtons page={page} last={last} onPage={setPage} />
    </div>
  );
}

export function LandNftScreen() {
  const { collectionId = "", tokenId = "" } = useParams();
  const wallet = useDisplayedWallet();
  const price = useTalvoPrice();
  const read = useServiceRead(`land:${collectionId}:${tokenId}:${wallet ?? ""}`, (signal) => marketplace.landNft(collectionId, tokenId, wallet, signal));
  if (read.status === "loading") return <p className="text-muted">Loading...</p>;
  if (read.status === "failed" || !read.data) return <p className="text-muted">Not found</p>;
  const nft = read.data;
  const tokens = weiToToken(String(nft.price ?? 0));
  const usd = usdOf(tokens, price);
  return (
    <div className="grid gap-8 md:grid-cols-2">
      <NftImage src={nft.image} alt={nft.name} className="aspect-square w-full rounded-2xl" />
      <div className="space-y-4">
        <span className="rounded bg-zinc-600 px-2 py-0.5 text-xs text-white">{nft.sold ? "Sold" : "On sale"}</span>
        <h1 className="text-3xl font-bold">{nft.name}</h1>
        <p className="text-muted">#{tokenId}</p>
        {nft.owner && <p className="text-muted text-sm">Owner {shortenAddressDots(nft.owner)}</p>}
        {!nft.sold && (
          <div>
            <p className="text-muted text-xs">Price</p>
            <p className="text-xl font-semibold">{formatCompact(tokens)} TALVO</p>
            {usd !== null && <p className="text-muted text-xs">{formatUsdRange(usd, 4, 4)}</p>}
          </div>
        )}
        <WalletActionGate>{() => <LandPurchaseArea nft={nft} />}</WalletActionGate>
        <Attributes attributes={nft.attributes} />
      </div>
    </div>
  );
}

/** A drop purchase is not offered from here yet: the button only states whether one could be made. */
function LandPurchaseArea({ nft }: { nft: LandNft }) {
  if (nft.sold) return <p className="font-medium">This NFT has been sold</p>;
  const passRequired = !nft.web3 && (nft.genesisPass?.length ?? 0) > 0;
  if (passRequired) {
    return (
      <div className="space-y-1">
        <Button disabled>Purchase</Button>
        <p className="text-muted text-sm">Genesis pass is required to purchase</p>
      </div>
    );
  }
  return <Button>Purchase</Button>;
}
