// Made-up store listings for trying the store at the size of a real catalogue: each is a variation
// of one of the catalogue's games (its artwork, texts, genres and requirements) with a generated
// title, slug, price, release and platforms. The same count over the same templates always
// gives the same games.

import { seededRandom } from "../shared/seededRandom.ts";

/** The listing fields of a game record that the generation reads or replaces. */
export interface ListingTemplate {
  title: string;
  slug: string;
  price: number;
  originalPrice?: number;
  talvoPrice?: number;
  releaseStatus: "released" | "upcoming";
  releaseDate?: string;
  earlyAccess: boolean;
  communityId?: string;
  platforms: { windows: boolean; macos: boolean; android: boolean; ios: boolean; linux?: boolean; androidUrl?: string; iosUrl?: string };
  [field: string]: unknown;
}

const FIRST_WORDS = [
  "Ancient", "Broken", "Crimson", "Distant", "Echoing", "Frozen", "Golden", "Hidden", "Iron", "Jade",
  "Last", "Midnight", "Neon", "Outer", "Pale", "Quiet", "Rusty", "Silent", "Tiny", "Wild",
];
const SECOND_WORDS = [
  "Harbor", "Kingdom", "Circuit", "Orchard", "Frontier", "Lantern", "Voyage", "Citadel", "Garden", "Signal",
  "Dungeon", "Rally", "Colony", "Archive", "Summit", "Workshop", "Tides", "Legends", "Express", "Skies",
];
const PRICES = [0, 0.99, 4.99, 9.99, 14.99, 19.99, 29.99, 59.99];
const DAY_MS = 24 * 60 * 60 * 1000;

const isoDate = (time: number) => new Date(time).toISOString().slice(0, 10);

/**
 * The `number`th generated game (from 1) made from `template`, released or announced relative to
 * `now`. Titles repeat across a large catalogue (400 of them), as equal titles do in a real store.
 */
export function generatedGame<T extends ListingTemplate>(template: T, number: number, now: number): T {
  const random = seededRandom(number);
  const title = `${random.pick(FIRST_WORDS)} ${random.pick(SECOND_WORDS)}`;
  const price = random.chance(0.2) ? 0 : random.pick(PRICES.slice(1));
  const onSale = price > 0 && random.chance(0.15);
  const upcoming = random.chance(0.15);
  const release = upcoming
    ? random.chance(0.8)
      ? { releaseStatus: "upcoming" as const, releaseDate: isoDate(now + (1 + random.int(365)) * DAY_MS) }
      : { releaseStatus: "upcoming" as const }
    : { releaseStatus: "released" as const, releaseDate: isoDate(now - random.int(5 * 365) * DAY_MS) };
  const windows = random.chance(0.8);
  const macos = random.chance(0.4);
  const android = random.chance(0.3);
  const ios = random.chance(0.25);
  const { communityId: _club, originalPrice: _was, talvoPrice: _talvo, releaseDate: _date, ...kept } = template;
  return {
    ...kept,
    title,
    slug: `${title.toLowerCase().replace(/ /g, "-")}-${number}`,
    price,
    ...(onSale ? { originalPrice: Math.round(price * 200) / 100 } : {}),
    ...release,
    earlyAccess: false,
    // Without copies of the template's builds, a generated game has no Linux download.
    platforms: {
      windows: windows || (!macos && !android && !ios),
      macos,
      android,
      ios,
      ...(android && template.platforms.androidUrl ? { androidUrl: template.platforms.androidUrl } : {}),
      ...(ios && template.platforms.iosUrl ? { iosUrl: template.platforms.iosUrl } : {}),
    },
  } as T;
}

/** `count` generated games numbered from `first`, the templates taken in turn. */
export function generatedGames<T extends ListingTemplate>(templates: readonly T[], count: number, now: number, first = 1): T[] {
  if (templates.length === 0) throw new Error("Generated games need at least one game of the catalogue as a template.");
  return Array.from({ length: count }, (_, i) => generatedGame(templates[(first - 1 + i) % templates.length], first + i, now));
}
