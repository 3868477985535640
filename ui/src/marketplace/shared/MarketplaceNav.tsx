import { SectionNav } from "../../core/layout/SectionNav";

const GROUPS = [
  { label: "Marketplace", path: "/marketplace/market" },
  { label: "Drops", path: "/marketplace/drops" },
] as const;

/** The marketplace's section navigation. */
export function MarketplaceNav() {
  return <SectionNav groups={GROUPS} label="Marketplace sections" />;
}
