// The closed drop projects (2 and 3): every token listed in the catalogue is sold.
import { useState } from "react";
import { Link, useParams } from "react-router";
import { formatCompact, formatUsdRange } from "../format/amounts";
import { NftImage } from "../shared/NftImage";
import { PageButtons } from "../shared/PageButtons";
import { usdOf, useTalvoPrice } from "../shared/useTalvoPrice";
import { WalletActionGate } from "../shared/WalletActionGate";
import type { DropCollection, DropProject } from "../service/types";
import { closedProjectFigures, collectionVolume } from "./dropFigures";
import { CollectionHeader, Figure, ProjectBanner, SoldBar } from "./DropParts";
import { dropPath, projectByPath, useDrops } from "./useDropCatalogue";

const TOKENS_PER_PAGE = 20;
const FIXED_PROJECTS = ["2", "3"];

/** Resolves the project and, when named, its collection from the address; renders `children` with them. */
function useFixedProject() {
  const { projectId = "", collectionId } = useParams();
  const drops = useDrops();
  const valid = FIXED_PROJECTS.includes(projectId);
  const project = drops.status === "done" && valid ? projectByPath(drops.data.projects, projectId) : undefined;
  const collection = project && collectionId !== undefined ? project.collections[Number(collectionId)] : undefined;
  return { valid, loading: drops.status === "loading", project, collection, collectionId };
}

export function FixedProjectScreen() {
  const { valid, loading, project } = useFixedProject();
  if (!valid) return <p className="text-muted">Invalid project ID</p>;
  if (loading) return <p className="text-muted">Loading...</p>;
  if (!project) return <p className="text-muted">Not found</p>;
  return (
    <div className="space-y-6">
      <ProjectBanner project={project} figures={closedProjectFigures(project)} />
      <div className="grid gap-4 md:grid-cols-3">
        {project.collections.map((collection, index) => (
          <CollectionCard key={collection.nftCA} project={project} collection={collection} index={index} />
        ))}
      </div>
    </div>
  );
}

function CollectionCard({ project, collection, index }: { project: DropProject; collection: DropCollection; index: number }) {
  return (
    <Link to={`${dropPath(project)}/${index}`} className="surface block space-y-2 p-4" data-testid="drop-collection">
      <NftImage src={collection.image} alt={collection.name} className="aspect-video w-full rounded-lg" />
      <p className="font-semibold">{collection.name}</p>
      <div className="grid grid-cols-2 gap-2">
        <Figure label="Total Volume">{formatCompact(collectionVolume(collection))} TALVO</Figure>
        <Figure label="Price">{collection.price} TALVO</Figure>
        <Figure label="Status">{collection.soldAmount < collection.totalAmount ? "On Sale" : "Soldout"}</Figure>
      </div>
      <SoldBar figures={{ sold: collection.soldAmount, total: collection.totalAmount }} />
    </Link>
  );
}

export function FixedCollectionScreen() {
  const { valid, loading, project, collection } = useFixedProject();
  // The page is kept in memory only.
  const [page, setPage] = useState(1);
  if (!valid) return <p className="text-muted">Invalid project ID</p>;
  if (loading) return <p className="text-muted">Loading...</p>;
  if (!project || !collection) return <p className="text-muted">Not found</p>;
  const last = Math.max(1, Math.ceil(collection.nfts.length / TOKENS_PER_PAGE));
  const shown = collection.nfts.slice((page - 1) * TOKENS_PER_PAGE, page * TOKENS_PER_PAGE);
  return (
    <div className="space-y-6">
      <CollectionHeader name={collection.name} description={collection.description}>
        <div className="grid grid-cols-3 gap-3 sm:grid-cols-5">
          <Figure label="Total Volume">{formatCompact(collectionVolume(collection))} TALVO</Figure>
          <Figure label="Total NFTs">{collection.nfts.length}</Figure>
          <Figure label="Fee">10%</Figure>
          <Figure label="Sold">{collection.nfts.length} sold</Figure>
          <Figure label="Share">100%</Figure>
        </div>
      </CollectionHeader>
      <div className="grid grid-cols-2 gap-4 md:grid-cols-5">
        {shown.map((token) => (
          <Link key={String(token.tokenId)} to={`${dropPath(project)}/${project.collections.indexOf(collection)}/${token.tokenId}`} className="surface block p-3">
            <NftImage src={collection.image} alt={token.name} className="aspect-square w-full rounded-lg" />
            <p className="mt-2 truncate text-sm font-semibold">{token.name}</p>
            <span className="rounded bg-zinc-600 px-1.5 text-xs text-white">Sold</span>
          </Link>
        ))}
      </div>
      <PageButtons page={page} last={last} onPage={setPage} />
    </div>
  );
}

export function FixedTokenScreen() {
  const { valid, loading, project, collection } = useFixedProject();
  const { tokenId } = useParams();
  const price = useTalvoPrice();
  if (!valid) return <p className="text-muted">Invalid project ID</p>;
  if (loading) return <p className="text-muted">Loading...</p>;
  const token = collection?.nfts.find((candidate) => String(candidate.tokenId) === tokenId);
  if (!project || !collection || !token) return <p className="text-muted">Not found</p>;
  const usd = usdOf(Number(collection.price), price);
  const soldLine = <p className="font-medium">This NFT has been sold</p>;
  return (
    <div className="grid gap-8 md:grid-cols-2">
      {collection.animation ? (
        <img src={collection.animation} alt={collection.name} className="aspect-square w-full rounded-2xl object-cover" />
      ) : (
        <NftImage src={collection.image} alt={collection.name} className="aspect-square w-full rounded-2xl" />
      )}
      <div className="space-y-4">
        <span className="rounded bg-zinc-600 px-2 py-0.5 text-xs text-white">Sold</span>
        <h1 className="text-3xl font-bold">{token.name}</h1>
        <p className="text-muted">#{token.tokenId}</p>
        <div>
          <p className="text-muted text-xs">Price</p>
          <p className="text-xl font-semibold">{collection.price} TALVO</p>
          {usd !== null && <p className="text-muted text-xs">{formatUsdRange(usd, 4, 4)}</p>}
        </div>
        <WalletActionGate>{() => soldLine}</WalletActionGate>
      </div>
    </div>
  );
}
