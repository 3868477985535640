// The platform's drop catalogue: its three projects. Project 1 is the land drop on the local chain
// (its figures come from the index); projects 2 and 3 are closed sales whose collections and tokens
// are listed here, every token sold. Their contract addresses name the collections of those past
// sales; no contract of theirs is deployed on the local chain.
import { ethers } from "ethers";
import { landCollections, landTokenIds } from "../chain/demoLand.ts";
import { demoArtworkUri, type DemoNft } from "../chain/demoNfts.ts";

interface ClosedCollectionPlan {
  name: string;
  description: string;
  /** TALVO (whole tokens) per token. */
  price: string;
  tokens: number;
  hue: number;
  glyph: DemoNft["glyph"];
  trait: string;
}

interface ProjectPlan {
  id: number;
  path: string;
  projectName: string;
  tags: string[];
  salePeriod: string;
  about: string;
  hue: number;
  glyph: DemoNft["glyph"];
}

/** A cover that moves: the artwork's glyph turns slowly. */
function animatedCover(art: Pick<DemoNft, "hue" | "glyph">, caption: string): string {
  const still = Buffer.from(demoArtworkUri(art, caption).split(",")[1], "base64").toString();
  const turning = still.replace(
    /<g ([^>]*)>/,
    `<g $1><animateTransform attributeName="transform" type="rotate" from="0 256 230" to="360 256 230" dur="12s" repeatCount="indefinite"/>`,
  );
  return `data:image/svg+xml;base64,${Buffer.from(turning).toString("base64")}`;
}

const collectionAddress = (project: number, name: string) =>
  ethers.utils.getAddress(ethers.utils.hexDataSlice(ethers.utils.id(`talvo-drop:${project}:${name}`), 12));

const priceRange = (prices: string[]) => {
  const numbers = prices.map(Number);
  return `${Math.min(...numbers)} - ${Math.max(...numbers)}`;
};

function closedProject(plan: ProjectPlan, collections: ClosedCollectionPlan[]) {
  return {
    id: plan.id,
    path: plan.path,
    onSale: false,
    projectName: plan.projectName,
    collectionCount: collections.length,
    image: demoArtworkUri(plan, plan.projectName),
    animation: animatedCover(plan, plan.projectName),
    tags: plan.tags,
    priceRange: priceRange(collections.map((collection) => collection.price)),
    salePeriod: plan.salePeriod,
    about: plan.about,
    collections: collections.map((collection) => ({
      nftCA: collectionAddress(plan.id, collection.name),
      name: collection.name,
      description: collection.description,
      price: collection.price,
      soldAmount: collection.tokens,
      totalAmount: collection.tokens,
      image: demoArtworkUri(collection, collection.name),
      animation: animatedCover(collection, collection.name),
      attributes: [
        { trait_type: "Collection", value: collection.name },
        { trait_type: "Edition", value: collection.trait },
      ],
      nfts: Array.from({ length: collection.tokens }, (_, i) => ({ tokenId: i + 1, name: `${collection.name} #${i + 1}` })),
    })),
  };
}

/** Rows of one edition's collections: name, description, price, number of tokens, hue, glyph. */
const edition =
  (trait: string) =>
  (name: string, description: string, price: string, tokens: number, hue: number, glyph: DemoNft["glyph"]): ClosedCollectionPlan => ({
    name, description, price, tokens, hue, glyph, trait,
  });
const hero = edition("Genesis");
const relic = edition("Relic");

const genesisHeroes = closedProject(
  {
    id: 2,
    path: "2",
    projectName: "Talvo Genesis Heroes",
    tags: ["Characters", "Genesis"],
    salePeriod: "2025.03.03 - 2025.03.17",
    about: "The first heroes of the Talvo worlds: ten classes, each playable across the platform's games.",
    hue: 220,
    glyph: "diamond",
  },
  [
    hero("Vanguard", "Front-line fighters who hold the gate.", "120", 100, 0, "diamond"),
    hero("Ranger", "Scouts of the far woods.", "120", 96, 110, "triangle"),
    hero("Arcanist", "Students of the old runes.", "150", 90, 260, "circle"),
    hero("Warden", "Keepers of the groves.", "120", 98, 140, "diamond"),
    hero("Tinker", "Builders of clockwork companions.", "100", 104, 40, "circle"),
    hero("Bard", "Singers whose songs turn battles.", "100", 92, 320, "triangle"),
    hero("Sentinel", "Watchers of the walls at night.", "150", 88, 200, "diamond"),
    hero("Druid", "Shapers of root and rain.", "150", 94, 90, "circle"),
    hero("Shade", "Walkers between the lanterns.", "200", 86, 280, "triangle"),
    hero("Oracle", "Readers of what the stars write.", "250", 80, 50, "circle"),
  ],
);

const emberfallRelics = closedProject(
  {
    id: 3,
    path: "3",
    projectName: "Emberfall Relics",
    tags: ["Items", "Emberfall Chronicles"],
    salePeriod: "2025.06.02 - 2025.06.16",
    about: "Relics forged for Emberfall Chronicles: weapons, armour and charms that carry into the game.",
    hue: 15,
    glyph: "triangle",
  },
  [
    relic("Ember Blades", "Swords still warm from the forge.", "80", 90, 10, "triangle"),
    relic("Cinder Shields", "Shields that shrug off fire.", "80", 88, 25, "circle"),
    relic("Ash Crowns", "Crowns of the fallen kings.", "300", 60, 45, "diamond"),
    relic("Flame Sigils", "Marks that kindle at a word.", "120", 92, 5, "circle"),
    relic("Forge Hammers", "The smiths' own tools.", "90", 86, 30, "diamond"),
    relic("Kiln Stones", "Stones that never cool.", "60", 100, 350, "circle"),
    relic("Smoke Cloaks", "Cloaks that hide in their own haze.", "110", 84, 270, "triangle"),
    relic("Spark Lanterns", "Lanterns lit by a single spark.", "70", 95, 55, "circle"),
    relic("Magma Gems", "Gems with a molten heart.", "450", 70, 15, "diamond"),
  ],
);

/** The catalogue; `landNftCA` is the local chain's address of the land parcels' contract. */
export function dropCatalogue(landNftCA: string) {
  const landIds = landTokenIds();
  const land = {
    id: 1,
    path: "land",
    onSale: true,
    projectName: "Grovehall Land",
    collectionCount: landCollections.length,
    image: demoArtworkUri({ hue: 150, glyph: "circle" }, "Grovehall Land"),
    animation: animatedCover({ hue: 150, glyph: "circle" }, "Grovehall Land"),
    tags: ["Land", "Grovehall"],
    priceRange: priceRange(landCollections.map((collection) => collection.price)),
    salePeriod: "2026.12.01 - 2027.03.31",
    about: "Parcels of Grovehall, the community's shared world: build, host your club and play on your own land.",
    collections: landCollections.map((collection) => ({
      collectionId: collection.id,
      nftCA: landNftCA,
      name: collection.name,
      description: collection.description,
      price: collection.price,
      web3: collection.web3,
      nfts: (landIds.get(collection.id) ?? []).map((tokenId, i) => ({ tokenId, name: collection.parcels[i].name })),
    })),
  };
  return { projects: [land, genesisHeroes, emberfallRelics] };
}
