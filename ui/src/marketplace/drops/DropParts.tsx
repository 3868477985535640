// Pieces the drop screens share: the project banner, cards with their sold bar, and the header figures.
import type { ReactNode } from "react";
import { Link } from "react-router";
import { formatCompact } from "../format/amounts";
import { NftImage } from "../shared/NftImage";
import type { DropProject } from "../service/types";
import { soldPercent, type DropFigures } from "./dropFigures";

export function SoldBar({ figures, suffix = "" }: { figures: Pick<DropFigures, "sold" | "total">; suffix?: string }) {
  const percent = soldPercent(figures);
  return (
    <div className="space-y-1 text-xs">
      <div className="flex justify-between">
        <span>
          {figures.sold} / {figures.total}
          {suffix}
        </span>
        <span>{percent}%</span>
      </div>
      <div className="h-1.5 rounded-full bg-zinc-200 dark:bg-white/10">
        <div className="bg-brand-500 h-full rounded-full" style={{ width: `${percent}%` }} />
      </div>
    </div>
  );
}

export function Figure({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div>
      <p className="text-muted text-xs">{label}</p>
      <p className="font-semibold">{children}</p>
    </div>
  );
}

export function ProjectBanner({ project, figures, nftOnSale }: { project: DropProject; figures: DropFigures; nftOnSale?: number }) {
  return (
    <section className="surface grid gap-6 overflow-hidden p-6 md:grid-cols-[2fr_3fr]" data-testid="drop-banner">
      {project.animation ? (
        <img src={project.animation} alt={project.projectName} className="aspect-video w-full rounded-xl object-cover" />
      ) : (
        <NftImage src={project.image} alt={project.projectName} className="aspect-video w-full rounded-xl" />
      )}
      <div className="space-y-3">
        <div className="flex items-center gap-2">
          <h2 className="text-2xl font-bold">{project.projectName}</h2>
          {project.onSale && <span className="rounded bg-emerald-600 px-2 py-0.5 text-xs text-white">On Sale</span>}
        </div>
        <div className="flex flex-wrap gap-1">
          {project.tags?.map((tag) => (
            <span key={tag} className="rounded-full bg-zinc-100 px-2 py-0.5 text-xs dark:bg-white/10">
              {tag}
            </span>
          ))}
        </div>
        <p className="text-muted text-sm">{project.about}</p>
        <div className="grid grid-cols-2 gap-3 sm:grid-cols-4">
          <Figure label="Total Volume">{formatCompact(figures.totalVolume)} TALVO</Figure>
          {nftOnSale !== undefined && <Figure label="NFT on Sale">{nftOnSale}</Figure>}
          <Figure label="Fee">10%</Figure>
          <Figure label="Price">{project.priceRange} TALVO</Figure>
          <Figure label="Period">{project.salePeriod}</Figure>
        </div>
        <SoldBar figures={figures} suffix=" sold" />
      </div>
    </section>
  );
}

export function ProjectCard({ project, figures, to }: { project: DropProject; figures: DropFigures; to: string }) {
  return (
    <Link to={to} className="surface block space-y-2 p-4" data-testid="drop-card">
      <NftImage src={project.image} alt={project.projectName} className="aspect-video w-full rounded-lg" />
      <p className="font-semibold">{project.projectName}</p>
      <div className="grid grid-cols-2 gap-2">
        <Figure label="Total Volume">{formatCompact(figures.totalVolume)} TALVO</Figure>
        <Figure label="Price">
          <span className="inline-flex items-center gap-1">
            {project.priceRange}
            <img src="/assets/talvo-round.png" alt="TALVO" className="size-4" />
          </span>
        </Figure>
        <Figure label="Period">{project.salePeriod}</Figure>
        <Figure label="Status">{project.onSale ? "On Sale" : "Soldout"}</Figure>
      </div>
      <SoldBar figures={figures} />
    </Link>
  );
}

/** A drop collection's name, description and figures. */
export function CollectionHeader({ name, description, children }: { name: string; description?: string; children: ReactNode }) {
  return (
    <header className="surface space-y-3 p-6">
      <h1 className="text-2xl font-bold">{name}</h1>
      <p className="text-muted text-sm">{description}</p>
      {children}
    </header>
  );
}
