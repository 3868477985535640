// The figures of a drop project: the land drop's come from the service, the closed projects' from
// their catalogue entry (every listed token sold).
import { weiToToken } from "../format/amounts";
import type { DropCollection, DropProject, LandTotals } from "../service/types";

export interface DropFigures {
  /** Whole TALVO. */
  totalVolume: number;
  sold: number;
  total: number;
}

/** Σ price × tokens of a collection. */
export const collectionVolume = (collection: Pick<DropCollection, "price" | "nfts">) => Number(collection.price) * collection.nfts.length;

export function closedProjectFigures(project: Pick<DropProject, "collections">): DropFigures {
  const tokens = project.collections.reduce((count, collection) => count + collection.nfts.length, 0);
  const totalVolume = project.collections.reduce((sum, collection) => sum + collectionVolume(collection), 0);
  return { totalVolume, sold: tokens, total: tokens };
}

export const landFigures = (totals: LandTotals): DropFigures => ({
  totalVolume: weiToToken(String(totals.totalVolume)),
  sold: totals.soldAmount,
  total: totals.totalAmount,
});

/** Sold share in whole percent, 0 for an empty drop. */
export const soldPercent = ({ sold, total }: Pick<DropFigures, "sold" | "total">) => (total > 0 ? Math.round((sold / total) * 100) : 0);
