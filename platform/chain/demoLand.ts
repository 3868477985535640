// The land drop of a fresh chain: parcels minted on the community NFT contract after the founders and
// deposited in the drop contract, one price per collection. The marketplace service reads this
// table to answer the land drop's collections.
import { demoNfts, type DemoNft } from "./demoNfts.ts";

export interface LandCollection {
  /** The collection's id in the marketplace's land paths. */
  id: string;
  name: string;
  description: string;
  /** TALVO (whole tokens) per parcel. */
  price: string;
  /** Bought on chain through the drop contract; otherwise the sale needs a genesis pass. */
  web3: boolean;
  genesisPass: { name: string; description: string }[];
  parcels: DemoNft[];
}

const parcel = (name: string, hue: number, glyph: DemoNft["glyph"], terrain: string, size: string): DemoNft => ({
  name,
  description: `${name}: ${size} of ${terrain.toLowerCase()} in Grovehall.`,
  hue,
  glyph,
  attributes: [
    { trait_type: "Terrain", value: terrain },
    { trait_type: "Size", value: size },
  ],
});

export const landCollections: LandCollection[] = [
  {
    id: "1",
    name: "Riverside Plots",
    description: "Parcels along the Grove river, close to the market square.",
    price: "300",
    web3: true,
    genesisPass: [],
    parcels: [
      parcel("Riverside Plot 1", 190, "circle", "River", "1x1"),
      parcel("Riverside Plot 2", 195, "diamond", "River", "1x1"),
      parcel("Riverside Plot 3", 200, "triangle", "River", "2x1"),
      parcel("Riverside Plot 4", 205, "circle", "Meadow", "1x1"),
      parcel("Riverside Plot 5", 210, "diamond", "Meadow", "2x2"),
      parcel("Riverside Plot 6", 215, "triangle", "Meadow", "1x1"),
    ],
  },
  {
    id: "2",
    name: "Highland Plots",
    description: "Parcels on the ridge above Grovehall; open to holders of a Genesis pass.",
    price: "800",
    web3: false,
    genesisPass: [{ name: "Grovehall Genesis Pass", description: "Held by the founders of Grovehall." }],
    parcels: [
      parcel("Highland Plot 1", 95, "triangle", "Ridge", "2x2"),
      parcel("Highland Plot 2", 100, "circle", "Ridge", "1x1"),
      parcel("Highland Plot 3", 105, "diamond", "Forest", "2x1"),
      parcel("Highland Plot 4", 110, "triangle", "Forest", "1x1"),
    ],
  },
];

/** Token ids of each collection's parcels: minted in table order right after the founders. */
export function landTokenIds(): Map<string, number[]> {
  let next = demoNfts.length + 1;
  return new Map(landCollections.map((collection) => [collection.id, collection.parcels.map(() => next++)]));
}
