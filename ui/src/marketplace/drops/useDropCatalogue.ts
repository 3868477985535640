import { marketplace } from "../service/marketplaceClient";
import type { DropProject, LandTotals } from "../service/types";
import { useServiceRead } from "../service/useServiceRead";

export interface DropsData {
  projects: DropProject[];
  land: LandTotals & { nftOnSale?: number };
}

/** The catalogue and the land drop's totals, read together. */
export function useDrops() {
  return useServiceRead<DropsData>("drops", async (signal) => {
    const [projects, land] = await Promise.all([marketplace.dropCatalogue(signal), marketplace.landTotals(signal)]);
    return { projects, land };
  });
}

export const projectByPath = (projects: DropProject[], path: string) => projects.find((project) => project.path === path);

export const dropPath = (project: Pick<DropProject, "path">) => `/marketplace/drops/projects/${project.path}`;
