// The demo catalogue a newcomer sees on first start. Studios, games and texts are made up for it.
import type { Motif } from "./artwork";

type Requirements = {
  os: string;
  processor: string;
  memory: string;
  graphics: string;
  storage: string;
  additionalNotes?: string;
};

export type Tier = "light" | "mid" | "high";

export interface CatalogueGame {
  slug: string;
  title: string;
  shortDescription: string;
  description: string;
  developer: string;
  publisher: string;
  genres: string[];
  tags: string[];
  contentRating: string;
  audio: string[];
  text: string[];
  /** Released this many days before the seed runs, or due this many days after it. */
  release: { daysAgo: number } | { inDays: number; earlyAccess?: boolean; undated?: boolean };
  price: number;
  originalPrice?: number;
  talvoPrice?: number;
  platforms: { windows?: boolean; macos?: boolean; linux?: boolean; android?: boolean; ios?: boolean };
  tier: Tier;
  art: { hue: number; motif: Motif };
  screenshots: number;
  achievements: [name: string, description: string, reward: string][];
  dlc?: { title: string; price: number; shortDescription: string }[];
  /** A real Linux build made from ./games/<program>.c. */
  demoBuild?: { program: string; version: string; releaseNotes: string };
}

const DESKTOP_REQUIREMENTS: Record<Tier, Record<"windows" | "macos" | "linux", [Requirements, Requirements]>> = {
  light: {
    windows: [
      { os: "Windows 10 64-bit", processor: "Dual-core 2.0 GHz", memory: "4 GB RAM", graphics: "Integrated graphics, DirectX 11", storage: "1 GB available space" },
      { os: "Windows 11 64-bit", processor: "Quad-core 2.5 GHz", memory: "8 GB RAM", graphics: "GTX 750 or equivalent", storage: "1 GB available space" },
    ],
    macos: [
      { os: "macOS 12 Monterey", processor: "Apple M1 or Intel Core i5", memory: "4 GB RAM", graphics: "Integrated graphics, Metal", storage: "1 GB available space" },
      { os: "macOS 14 Sonoma", processor: "Apple M1", memory: "8 GB RAM", graphics: "Integrated graphics, Metal", storage: "1 GB available space" },
    ],
    linux: [
      { os: "Debian 12 or Ubuntu 22.04, 64-bit", processor: "Any x86-64 processor", memory: "64 MB RAM", graphics: "None (runs in a terminal)", storage: "1 MB available space", additionalNotes: "Plays for about five seconds." },
      { os: "Debian 12 or Ubuntu 24.04, 64-bit", processor: "Any x86-64 processor", memory: "128 MB RAM", graphics: "None (runs in a terminal)", storage: "1 MB available space" },
    ],
  },
  mid: {
    windows: [
      { os: "Windows 10 64-bit", processor: "Intel Core i5-6600 / Ryzen 3 1300X", memory: "8 GB RAM", graphics: "GTX 1050 Ti / RX 570, 4 GB", storage: "20 GB available space" },
      { os: "Windows 11 64-bit", processor: "Intel Core i7-8700 / Ryzen 5 3600", memory: "16 GB RAM", graphics: "RTX 2060 / RX 5700", storage: "20 GB SSD", additionalNotes: "SSD recommended for faster loading." },
    ],
    macos: [
      { os: "macOS 13 Ventura", processor: "Apple M1", memory: "8 GB RAM", graphics: "Apple M1 GPU", storage: "20 GB available space" },
      { os: "macOS 14 Sonoma", processor: "Apple M2 Pro", memory: "16 GB RAM", graphics: "Apple M2 Pro GPU", storage: "20 GB available space" },
    ],
    linux: [
      { os: "Ubuntu 22.04 64-bit", processor: "Intel Core i5-6600", memory: "8 GB RAM", graphics: "Vulkan 1.2, 4 GB", storage: "20 GB available space" },
      { os: "Ubuntu 24.04 64-bit", processor: "Intel Core i7-8700", memory: "16 GB RAM", graphics: "Vulkan 1.3, 8 GB", storage: "20 GB SSD" },
    ],
  },
  high: {
    windows: [
      { os: "Windows 10 64-bit", processor: "Intel Core i7-8700K / Ryzen 5 3600X", memory: "16 GB RAM", graphics: "RTX 2070 / RX 6600 XT, 8 GB", storage: "85 GB SSD" },
      { os: "Windows 11 64-bit", processor: "Intel Core i7-12700K / Ryzen 7 5800X3D", memory: "32 GB RAM", graphics: "RTX 4070 / RX 7800 XT, 12 GB", storage: "85 GB NVMe SSD", additionalNotes: "Ray tracing needs a graphics card that supports it." },
    ],
    macos: [
      { os: "macOS 14 Sonoma", processor: "Apple M2 Pro", memory: "16 GB RAM", graphics: "Apple M2 Pro GPU", storage: "85 GB available space" },
      { os: "macOS 15 Sequoia", processor: "Apple M3 Max", memory: "32 GB RAM", graphics: "Apple M3 Max GPU", storage: "85 GB available space" },
    ],
    linux: [
      { os: "Ubuntu 24.04 64-bit", processor: "Ryzen 5 3600X", memory: "16 GB RAM", graphics: "Vulkan 1.3, 8 GB", storage: "85 GB SSD" },
      { os: "Ubuntu 24.04 64-bit", processor: "Ryzen 7 5800X3D", memory: "32 GB RAM", graphics: "Vulkan 1.3, 12 GB", storage: "85 GB NVMe SSD" },
    ],
  },
};

const MOBILE_REQUIREMENTS: Record<"android" | "ios", Requirements> = {
  android: { os: "Android 10", processor: "Snapdragon 720G or equivalent", memory: "4 GB RAM", graphics: "Adreno 618 or equivalent", storage: "2 GB available space" },
  ios: { os: "iOS 16", processor: "A13 Bionic", memory: "4 GB RAM", graphics: "Apple GPU (4-core)", storage: "2 GB available space" },
};

/** Minimum and recommended requirements for each platform the game runs on. */
export function requirementsFor(game: CatalogueGame) {
  const result: Record<string, { minimum: Requirements; recommended?: Requirements }> = {};
  for (const platform of ["windows", "macos", "linux"] as const) {
    if (game.platforms[platform]) {
      const [minimum, recommended] = DESKTOP_REQUIREMENTS[game.tier][platform];
      result[platform] = { minimum, recommended };
    }
  }
  for (const platform of ["android", "ios"] as const) {
    if (game.platforms[platform]) result[platform] = { minimum: MOBILE_REQUIREMENTS[platform] };
  }
  return result;
}

const EN = ["English"];
const MAJOR = ["English", "Korean", "Japanese", "German", "French", "Spanish"];
const ASIA = ["English", "Korean", "Japanese", "Simplified Chinese"];

export const STUDIO = {
  authUserId: "seed:talvo-studios",
  email: "studios@talvo.local",
  identifier: "talvostudios",
  nickname: "Talvo Studios",
  bio: "The publishing team behind the Talvo demo catalogue.",
};

export const FEATURED = [
  "emberfall-chronicles",
  "neon-circuit-racers",
  "starfall-drift",
  "citadel-of-gears",
  "hollow-lantern",
  "skyward-tactics",
];

export const PROMOTED = ["emberfall-chronicles", "tidebound", "shadowstep-protocol"];

export const TALVO_PRICE = { symbol: "TALVO", usdPrice: 0.0425, usdPriceChange24h: 2.4 };

export const GAMES: CatalogueGame[] = [
  {
    slug: "starfall-drift",
    title: "Starfall Drift",
    shortDescription: "Steer a tiny ship through a meteor shower in this five-second arcade run.",
    description:
      "Starfall Drift is a pocket-sized arcade game that runs right in your terminal. Stars rain down, your ship drifts out of harm's way, and every run ends with a score to beat. It is one of the two demo games with a real Linux build: install it from the launcher, play, and watch your play time appear in your library.",
    developer: "Lumen Forge",
    publisher: "Talvo Studios",
    genres: ["Casual", "Space", "Indie", "Single Player"],
    tags: ["Arcade", "Terminal", "Short Sessions", "Free"],
    contentRating: "3",
    audio: [],
    text: EN,
    release: { daysAgo: 12 },
    price: 0,
    platforms: { linux: true },
    tier: "light",
    art: { hue: 230, motif: "stars" },
    screenshots: 3,
    achievements: [
      ["First Drift", "Finish your first run.", "50 XP"],
      ["Star Dodger", "Dodge 15 stars in a single run.", "100 XP"],
      ["Night Owl", "Play a run after midnight.", "Midnight ship skin"],
      ["Marathon Pilot", "Play for a total of ten minutes.", "250 XP"],
    ],
    demoBuild: { program: "starfall-drift", version: "1.0.0", releaseNotes: "First release for Linux." },
  },
  {
    slug: "pocket-orbit",
    title: "Pocket Orbit",
    shortDescription: "Keep a moon on course around its planet in a calm little orbital toy.",
    description:
      "Pocket Orbit shows a moon circling its planet, one step at a time, in your terminal. Short, relaxing and free — and a real Linux build you can install, launch and time from the Talvo launcher.",
    developer: "Mossbyte",
    publisher: "Talvo Studios",
    genres: ["Puzzle", "Casual", "Indie", "Space"],
    tags: ["Relaxing", "Terminal", "Free"],
    contentRating: "3",
    audio: [],
    text: ["English", "Korean"],
    release: { daysAgo: 40 },
    price: 0,
    platforms: { linux: true },
    tier: "light",
    art: { hue: 190, motif: "orbits" },
    screenshots: 2,
    achievements: [
      ["Liftoff", "Launch Pocket Orbit for the first time.", "25 XP"],
      ["Full Circle", "Complete two orbits in one run.", "75 XP"],
    ],
    demoBuild: { program: "pocket-orbit", version: "1.2.0", releaseNotes: "Smoother orbit and a summary at the end." },
  },
  {
    slug: "emberfall-chronicles",
    title: "Emberfall Chronicles",
    shortDescription: "An open-world fantasy epic where the last embers of a dying sun decide the fate of five kingdoms.",
    description:
      "Cross scorched deserts, frozen citadels and drowned forests in a world that changes as its sun fades. Forge alliances between five kingdoms, master fire and frost magic, and choose which cities survive the long night. More than 60 hours of story with branching endings.",
    developer: "Northwind Interactive",
    publisher: "Talvo Studios",
    genres: ["RPG", "Open World", "Fantasy", "Action Adventure", "Single Player"],
    tags: ["Story Rich", "Magic", "Choices Matter", "Dragons"],
    contentRating: "16",
    audio: ["English", "Korean", "Japanese"],
    text: MAJOR,
    release: { daysAgo: 95 },
    price: 5999,
    talvoPrice: 1200,
    platforms: { windows: true, macos: true },
    tier: "high",
    art: { hue: 15, motif: "peaks" },
    screenshots: 5,
    achievements: [
      ["Kindled", "Light your first beacon.", "100 XP"],
      ["Sunkeeper", "Restore the flame of all five kingdoms.", "Emberplate armour"],
      ["Frostbound", "Defeat the Glacier Warden without fire magic.", "500 XP"],
      ["Cartographer", "Discover every region of the map.", "Golden compass"],
      ["The Long Night", "Reach any ending.", "1,000 XP"],
      ["Dragonfriend", "Spare the last ember dragon.", "Dragon mount"],
    ],
    dlc: [
      { title: "Emberfall: The Ashen Isles", price: 1999, shortDescription: "A new island chain with eight hours of story." },
      { title: "Emberfall: Artisan Pack", price: 499, shortDescription: "Twelve cosmetic armour sets and a forge skin." },
    ],
  },
  {
    slug: "neon-circuit-racers",
    title: "Neon Circuit Racers",
    shortDescription: "Arcade racing on glowing highways with twelve-player online races.",
    description:
      "Tune your hover car, drift through synth-lit cities and race eleven friends online. Weekly tournaments, a full career mode and a track editor keep the grid busy.",
    developer: "Vektor Bay",
    publisher: "Vektor Bay",
    genres: ["Racing", "Multiplayer", "Sports", "Action"],
    tags: ["Arcade", "Online", "Synthwave", "Controller Support"],
    contentRating: "7",
    audio: EN,
    text: MAJOR,
    release: { daysAgo: 30 },
    price: 2999,
    originalPrice: 3999,
    talvoPrice: 600,
    platforms: { windows: true },
    tier: "mid",
    art: { hue: 285, motif: "grid" },
    screenshots: 4,
    achievements: [
      ["Green Light", "Finish your first race.", "50 XP"],
      ["Podium", "Finish in the top three online.", "Chrome decals"],
      ["Drift King", "Hold a single drift for ten seconds.", "200 XP"],
    ],
    dlc: [{ title: "Neon Circuit: Tokyo Nights Tracks", price: 799, shortDescription: "Four new night tracks." }],
  },
  {
    slug: "hollow-lantern",
    title: "Hollow Lantern",
    shortDescription: "A psychological horror walk through a lighthouse that remembers everyone who died in it.",
    description:
      "Your lantern is the only thing the keepers fear. Explore a storm-bound lighthouse, piece together a century of disappearances and decide what to do with what the light reveals. Contains graphic violence and disturbing themes.",
    developer: "Paper Lantern Studio",
    publisher: "Talvo Studios",
    genres: ["Horror", "Adventure", "Exploration", "Single Player"],
    tags: ["Psychological", "Atmospheric", "Narrative", "Mature"],
    contentRating: "18",
    audio: EN,
    text: ["English", "Korean", "German"],
    release: { daysAgo: 210 },
    price: 1999,
    platforms: { windows: true, macos: true },
    tier: "mid",
    art: { hue: 200, motif: "waves" },
    screenshots: 3,
    achievements: [
      ["Keeper's Key", "Open the lamp room.", "100 XP"],
      ["Unafraid", "Finish the game without hiding.", "Storm lantern"],
    ],
  },
  {
    slug: "tidebound",
    title: "Tidebound",
    shortDescription: "Build a floating village and survive the rising sea with up to four friends. In early access.",
    description:
      "The land is gone. Lash together rafts, fish, farm on the waves and dive into sunken towns for salvage. Tidebound is in early access: buy now, play today and help shape the full release.",
    developer: "Quiet Harbor Games",
    publisher: "Talvo Studios",
    genres: ["Survival", "Open World", "Co-Op", "Exploration"],
    tags: ["Early Access", "Crafting", "Base Building", "Ocean"],
    contentRating: "12",
    audio: EN,
    text: ["English", "Korean", "Japanese", "French"],
    release: { inDays: 150, earlyAccess: true },
    price: 2499,
    talvoPrice: 500,
    platforms: { windows: true },
    tier: "mid",
    art: { hue: 175, motif: "waves" },
    screenshots: 4,
    achievements: [["Afloat", "Build your first raft.", "50 XP"]],
  },
  {
    slug: "citadel-of-gears",
    title: "Citadel of Gears",
    shortDescription: "Grow a clockwork city-state and defend it in real-time battles.",
    description:
      "Lay out steam-driven districts, keep the great gears turning and command brass legions against rival citadels. A campaign of 24 missions, skirmish against the computer and ranked online matches.",
    developer: "Ironleaf Works",
    publisher: "Ironleaf Works",
    genres: ["Strategy", "RTS", "City Builder"],
    tags: ["Steampunk", "Base Building", "Competitive"],
    contentRating: "12",
    audio: ["English", "German"],
    text: MAJOR,
    release: { daysAgo: 420 },
    price: 3499,
    originalPrice: 4999,
    talvoPrice: 700,
    platforms: { windows: true, macos: true },
    tier: "mid",
    art: { hue: 35, motif: "city" },
    screenshots: 4,
    achievements: [
      ["First Spark", "Power your first district.", "50 XP"],
      ["Siege Breaker", "Win a siege without losing a wall.", "Brass banner"],
      ["Grand Engine", "Build the Grand Engine.", "300 XP"],
    ],
  },
  {
    slug: "skyward-tactics",
    title: "Skyward Tactics",
    shortDescription: "Turn-based squad battles among floating islands, on desktop and mobile.",
    description:
      "Lead a squad of sky pirates across floating archipelagos. Every island tilts, wind shifts your shots and height is everything. Cross-save between desktop and phone.",
    developer: "Cobalt Finch",
    publisher: "Talvo Studios",
    genres: ["Tactical", "Turn-Based Strategy", "Strategy", "Cross Platform"],
    tags: ["Squad", "Pirates", "Cross-Save"],
    contentRating: "7",
    audio: EN,
    text: ASIA,
    release: { daysAgo: 150 },
    price: 1499,
    platforms: { windows: true, macos: true, android: true, ios: true },
    tier: "light",
    art: { hue: 205, motif: "peaks" },
    screenshots: 3,
    achievements: [
      ["Sky Legs", "Win your first battle.", "50 XP"],
      ["High Ground", "Win a battle without losing a unit.", "Captain's hat"],
    ],
  },
  {
    slug: "moonlit-meadow",
    title: "Moonlit Meadow",
    shortDescription: "Tend a night garden, befriend moths and brew starlight tea.",
    description:
      "A gentle farming game that takes place after sunset. Grow glowing flowers, trade with travelling fireflies and decorate a cottage at the edge of the meadow.",
    developer: "Starling & Co.",
    publisher: "Starling & Co.",
    genres: ["Simulation", "Casual", "Single Player"],
    tags: ["Cozy", "Farming", "Relaxing"],
    contentRating: "3",
    audio: [],
    text: ASIA,
    release: { daysAgo: 75 },
    price: 999,
    platforms: { windows: true, macos: true, android: true, ios: true },
    tier: "light",
    art: { hue: 250, motif: "forest" },
    screenshots: 3,
    achievements: [
      ["Green Thumb", "Harvest your first moonflower.", "25 XP"],
      ["Tea Master", "Brew every kind of tea.", "Silver kettle"],
    ],
  },
  {
    slug: "rift-brawlers",
    title: "Rift Brawlers",
    shortDescription: "Free-to-play arena fighting with twenty heroes and rollback netcode.",
    description:
      "Pick a hero, open a rift and brawl. Short matches, easy combos and deep counters. All heroes can be earned by playing.",
    developer: "Vektor Bay",
    publisher: "Vektor Bay",
    genres: ["Fighting", "Multiplayer", "Action"],
    tags: ["Free to Play", "Competitive", "Online"],
    contentRating: "12",
    audio: EN,
    text: MAJOR,
    release: { daysAgo: 300 },
    price: 0,
    platforms: { windows: true },
    tier: "mid",
    art: { hue: 330, motif: "runes" },
    screenshots: 3,
    achievements: [["Opening Move", "Win your first match.", "100 XP"]],
  },
  {
    slug: "quantum-quarry",
    title: "Quantum Quarry",
    shortDescription: "Dig through a mine whose blocks exist in two states at once.",
    description: "A block-pushing puzzle game where observing a block changes it. 120 handcrafted levels.",
    developer: "Mossbyte",
    publisher: "Mossbyte",
    genres: ["Puzzle", "Indie", "Single Player"],
    tags: ["Logic", "Handcrafted", "Minimalist"],
    contentRating: "3",
    audio: [],
    text: EN,
    release: { daysAgo: 500 },
    price: 799,
    platforms: { windows: true, macos: true, android: true },
    tier: "light",
    art: { hue: 95, motif: "grid" },
    screenshots: 2,
    achievements: [["Observer", "Solve the first chamber.", "25 XP"]],
  },
  {
    slug: "echoes-of-aster",
    title: "Echoes of Aster",
    shortDescription: "A space RPG about the crew of the last colony ship. Coming soon.",
    description:
      "Wake from cryosleep a thousand years late and find out what became of the colonists who woke before you. Echoes of Aster is coming soon — wishlist it to hear when it launches.",
    developer: "Northwind Interactive",
    publisher: "Talvo Studios",
    genres: ["RPG", "Space", "Exploration", "Single Player"],
    tags: ["Sci-fi", "Story Rich", "Coming Soon"],
    contentRating: "12",
    audio: ["English", "Korean"],
    text: MAJOR,
    release: { inDays: 240 },
    price: 3999,
    platforms: { windows: true, macos: true },
    tier: "high",
    art: { hue: 260, motif: "stars" },
    screenshots: 2,
    achievements: [],
  },
  {
    slug: "bramble-and-bolt",
    title: "Bramble & Bolt",
    shortDescription: "A co-op platformer for a hedgehog and a lightning bug.",
    description:
      "Roll, zap and bounce through 60 levels alone or with a friend on the couch. Each character plays differently and the levels change when you play together.",
    developer: "Cobalt Finch",
    publisher: "Cobalt Finch",
    genres: ["Platformer", "Co-Op", "Indie"],
    tags: ["Local Co-Op", "Family Friendly", "Colorful"],
    contentRating: "3",
    audio: [],
    text: MAJOR,
    release: { daysAgo: 60 },
    price: 1299,
    originalPrice: 1999,
    platforms: { windows: true, macos: true },
    tier: "light",
    art: { hue: 110, motif: "forest" },
    screenshots: 3,
    achievements: [
      ["Best Friends", "Finish a level in co-op.", "50 XP"],
      ["Spark Collector", "Collect every spark in world one.", "Golden bolt"],
    ],
  },
  {
    slug: "frostline-outpost",
    title: "Frostline Outpost",
    shortDescription: "Free online survival shooter at the edge of a frozen world.",
    description:
      "Hold the outpost through the polar night with up to 32 players. Scavenge, build defences and fight off what comes out of the ice.",
    developer: "Ironleaf Works",
    publisher: "Ironleaf Works",
    genres: ["Survival", "Multiplayer", "Shooter"],
    tags: ["Free to Play", "PvE", "Winter"],
    contentRating: "16",
    audio: EN,
    text: ["English", "Korean", "Russian"],
    release: { daysAgo: 20 },
    price: 0,
    platforms: { windows: true },
    tier: "mid",
    art: { hue: 195, motif: "peaks" },
    screenshots: 3,
    achievements: [["First Night", "Survive your first night.", "100 XP"]],
  },
  {
    slug: "harbor-lights-tycoon",
    title: "Harbor Lights Tycoon",
    shortDescription: "Turn a fishing village into the busiest port of the coast.",
    description: "Plan docks, route ships and keep the lighthouse burning in a relaxed management game.",
    developer: "Quiet Harbor Games",
    publisher: "Quiet Harbor Games",
    genres: ["Simulation", "City Builder", "Strategy"],
    tags: ["Management", "Economy", "Relaxing"],
    contentRating: "3",
    audio: [],
    text: MAJOR,
    release: { daysAgo: 250 },
    price: 1999,
    platforms: { windows: true, macos: true },
    tier: "light",
    art: { hue: 45, motif: "city" },
    screenshots: 3,
    achievements: [["Open for Business", "Build your first dock.", "50 XP"]],
  },
  {
    slug: "ironclad-skies",
    title: "Ironclad Skies",
    shortDescription: "Pilot an armoured airship in virtual-reality dogfights.",
    description: "Man the guns, steer the ship and repair the hull in a VR air-combat game built for room scale.",
    developer: "Vektor Bay",
    publisher: "Talvo Studios",
    genres: ["Action", "Shooter", "VR"],
    tags: ["Virtual Reality", "Flight", "Dieselpunk"],
    contentRating: "16",
    audio: EN,
    text: EN,
    release: { daysAgo: 340 },
    price: 2999,
    platforms: { windows: true },
    tier: "high",
    art: { hue: 20, motif: "stars" },
    screenshots: 2,
    achievements: [["Ace", "Shoot down five airships.", "250 XP"]],
  },
  {
    slug: "runewild-arena",
    title: "Runewild Arena",
    shortDescription: "A free fantasy MMO arena with seasonal leagues on PC and phone.",
    description: "Team up in five-versus-five rune battles. Progress carries over between PC and mobile.",
    developer: "Northwind Interactive",
    publisher: "Northwind Interactive",
    genres: ["MMO", "Multiplayer", "Fantasy", "RPG"],
    tags: ["Free to Play", "Team Based", "Cross-Save"],
    contentRating: "12",
    audio: ["English", "Korean"],
    text: ASIA,
    release: { daysAgo: 120 },
    price: 0,
    platforms: { windows: true, android: true, ios: true },
    tier: "mid",
    art: { hue: 275, motif: "runes" },
    screenshots: 3,
    achievements: [["Runebearer", "Win a league match.", "150 XP"]],
  },
  {
    slug: "verdant-odyssey",
    title: "Verdant Odyssey",
    shortDescription: "Sail a living ship across an ocean of islands that grow while you watch.",
    description: "Explore, catalogue plants and animals, and help your ship's garden flourish on a long voyage.",
    developer: "Starling & Co.",
    publisher: "Talvo Studios",
    genres: ["Adventure", "Open World", "Exploration"],
    tags: ["Exploration", "Nature", "Peaceful"],
    contentRating: "7",
    audio: EN,
    text: MAJOR,
    release: { daysAgo: 180 },
    price: 2499,
    platforms: { windows: true, macos: true },
    tier: "mid",
    art: { hue: 140, motif: "waves" },
    screenshots: 4,
    achievements: [
      ["Set Sail", "Leave the first harbour.", "50 XP"],
      ["Naturalist", "Catalogue 100 species.", "Field journal"],
    ],
  },
  {
    slug: "shadowstep-protocol",
    title: "Shadowstep Protocol",
    shortDescription: "Infiltrate a megacorporation's tower one floor at a time.",
    description:
      "Plan every step, hack cameras and leave no trace. Each floor of the tower is a sandbox with many ways through.",
    developer: "Paper Lantern Studio",
    publisher: "Talvo Studios",
    genres: ["Stealth", "Action", "Tactical", "Single Player"],
    tags: ["Cyberpunk", "Hacking", "Replayable"],
    contentRating: "16",
    audio: ["English", "Japanese"],
    text: MAJOR,
    release: { daysAgo: 45 },
    price: 3999,
    originalPrice: 5999,
    talvoPrice: 800,
    platforms: { windows: true },
    tier: "high",
    art: { hue: 300, motif: "city" },
    screenshots: 4,
    achievements: [
      ["Ghost", "Clear a floor without being seen.", "200 XP"],
      ["Rooftop", "Reach the top of the tower.", "Black coat"],
    ],
  },
  {
    slug: "pixel-pantry",
    title: "Pixel Pantry",
    shortDescription: "Cook chaotic meals with up to four friends in a tiny kitchen.",
    description: "A party game of orders, spills and teamwork. Play on one screen or with phones as controllers.",
    developer: "Mossbyte",
    publisher: "Mossbyte",
    genres: ["Party", "Casual", "Multiplayer"],
    tags: ["Couch Co-Op", "Cooking", "Funny"],
    contentRating: "3",
    audio: [],
    text: MAJOR,
    release: { daysAgo: 90 },
    price: 499,
    platforms: { windows: true, macos: true, android: true, ios: true },
    tier: "light",
    art: { hue: 10, motif: "grid" },
    screenshots: 2,
    achievements: [["Head Chef", "Serve 50 orders.", "Chef's hat"]],
  },
  {
    slug: "beatline-rush",
    title: "Beatline Rush",
    shortDescription: "Run to the rhythm on tracks made of music.",
    description: "Jump, slide and dash on the beat across 40 original songs.",
    developer: "Cobalt Finch",
    publisher: "Cobalt Finch",
    genres: ["Music", "Casual", "Single Player"],
    tags: ["Rhythm", "Fast-Paced", "Soundtrack"],
    contentRating: "3",
    audio: [],
    text: EN,
    release: { daysAgo: 15 },
    price: 899,
    platforms: { windows: true, macos: true, android: true, ios: true },
    tier: "light",
    art: { hue: 320, motif: "orbits" },
    screenshots: 2,
    achievements: [["On Beat", "Finish a song with a perfect streak.", "100 XP"]],
  },
  {
    slug: "trivia-tavern",
    title: "Trivia Tavern",
    shortDescription: "A free pub quiz for your phone with weekly themed nights.",
    description: "Answer questions, climb the tavern leaderboard and challenge friends to rematches.",
    developer: "Starling & Co.",
    publisher: "Starling & Co.",
    genres: ["Trivia", "Party", "Multiplayer"],
    tags: ["Quiz", "Free to Play", "Mobile"],
    contentRating: "3",
    audio: [],
    text: ["English", "Korean"],
    release: { daysAgo: 200 },
    price: 0,
    platforms: { android: true, ios: true },
    tier: "light",
    art: { hue: 50, motif: "runes" },
    screenshots: 2,
    achievements: [],
  },
  {
    slug: "dungeon-of-echoes",
    title: "Dungeon of Echoes",
    shortDescription: "A rogue-lite crawler where every death leaves an echo that fights beside you.",
    description: "Descend, die and return: your past runs become allies. Procedural floors and over 200 relics.",
    developer: "Ironleaf Works",
    publisher: "Talvo Studios",
    genres: ["Dungeon Crawler", "Rogue-Lite", "Action"],
    tags: ["Procedural", "Replayable", "Difficult"],
    contentRating: "12",
    audio: [],
    text: MAJOR,
    release: { daysAgo: 130 },
    price: 1799,
    platforms: { windows: true, macos: true },
    tier: "light",
    art: { hue: 0, motif: "runes" },
    screenshots: 3,
    achievements: [
      ["Echo", "Die for the first time.", "10 XP"],
      ["Deep Diver", "Reach floor 20.", "Echo blade"],
    ],
  },
  {
    slug: "last-bastion-td",
    title: "Last Bastion TD",
    shortDescription: "Hold the final fortress with towers, traps and heroes.",
    description: "A tower-defence campaign of 40 maps with endless mode and daily challenges.",
    developer: "Cobalt Finch",
    publisher: "Cobalt Finch",
    genres: ["Tower Defense", "Strategy"],
    tags: ["Towers", "Challenging", "Offline"],
    contentRating: "7",
    audio: [],
    text: ASIA,
    release: { daysAgo: 365 },
    price: 1199,
    originalPrice: 1599,
    platforms: { windows: true, macos: true, android: true },
    tier: "light",
    art: { hue: 60, motif: "peaks" },
    screenshots: 2,
    achievements: [["Bastion Holds", "Win the campaign.", "500 XP"]],
  },
  {
    slug: "gridiron-kings",
    title: "Gridiron Kings",
    shortDescription: "Arcade football with online seasons. In early access, full release later.",
    description: "Build a team, call plays and go for the championship. Early access includes the online season mode.",
    developer: "Vektor Bay",
    publisher: "Vektor Bay",
    genres: ["Sports", "Multiplayer"],
    tags: ["Early Access", "Football", "Online"],
    contentRating: "3",
    audio: EN,
    text: EN,
    release: { inDays: 90, earlyAccess: true, undated: true },
    price: 2999,
    platforms: { windows: true },
    tier: "mid",
    art: { hue: 120, motif: "grid" },
    screenshots: 2,
    achievements: [],
  },
];
