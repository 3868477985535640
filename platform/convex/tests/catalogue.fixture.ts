// A small catalogue for the module tests, written through the seed mutation. Its studio profile
// belongs to the auth user STUDIO_USER, so tests act as the games' developer by signing in as it.
import type { Backend } from "../../server/index.ts";

export const STUDIO_USER = "studio-dev";
const DAY_MS = 24 * 60 * 60 * 1000;
const day = (offset: number) => new Date(Date.now() + offset * DAY_MS).toISOString().slice(0, 10);

const noPlatforms = { windows: false, macos: false, android: false, ios: false };
const linuxBuild = {
  platform: "linux" as const,
  version: "1.0.0",
  distribution: { kind: "hosted" as const, storageKey: "seed/games/free-linux/builds/linux-1.0.0.zip" },
  fileSize: 2048,
  installSize: 4096,
  sha256: "a".repeat(64),
  launchPath: "bin/free-linux",
};

export function game(slug: string, fields: Record<string, unknown>) {
  return {
    title: slug.replace(/-/g, " "),
    slug,
    shortDescription: `About ${slug}`,
    description: `All about ${slug}`,
    developer: "Fixture Studio",
    publisher: "Fixture Publishing",
    genres: [],
    tags: [],
    releaseStatus: "released",
    releaseDate: day(-30),
    earlyAccess: false,
    price: 0,
    platforms: { ...noPlatforms, windows: true },
    thumbnailUrl: `seed/games/${slug}/thumbnail.svg`,
    media: [],
    achievements: [],
    dlc: [],
    builds: [],
    ...fields,
  };
}

export const FIXTURE_GAMES = [
  game("free-linux", {
    title: "Free Linux Game",
    genres: ["Casual", "Indie"],
    tags: ["Terminal"],
    platforms: { ...noPlatforms, linux: true },
    releaseDate: day(-2),
    builds: [linuxBuild],
    achievements: [{ name: "First Run", description: "Play once.", reward: "50 XP", thumbnailUrl: "seed/a.svg" }],
  }),
  game("paid-epic", {
    title: "Paid Epic",
    genres: ["RPG", "Fantasy"],
    price: 2999,
    originalPrice: 3999,
    talvoPrice: 500,
    platforms: { ...noPlatforms, windows: true, macos: true },
    releaseDate: day(-100),
  }),
  game("upcoming-free", {
    title: "Upcoming Free",
    genres: ["Puzzle"],
    releaseStatus: "upcoming",
    releaseDate: day(60),
  }),
  game("early-paid", {
    title: "Early Paid",
    genres: ["Survival", "RPG"],
    price: 1999,
    releaseStatus: "upcoming",
    releaseDate: day(30),
    earlyAccess: true,
  }),
  game("mobile-puzzle", {
    title: "Mobile Puzzle",
    genres: ["Puzzle", "Casual"],
    price: 499,
    platforms: { ...noPlatforms, android: true, iosUrl: "https://apps.example.test/mobile-puzzle" },
    releaseDate: day(-10),
  }),
];

/** Writes the fixture catalogue (and `extra` games, and demo `shoppers`); answers the game ids by slug. */
export async function seedFixture(
  backend: Backend,
  extra: ReturnType<typeof game>[] = [],
  shoppers?: unknown[],
): Promise<Record<string, string>> {
  const games = [...FIXTURE_GAMES, ...extra];
  await backend.runMutation("seed:insertCatalogue", {
    studio: {
      authUserId: STUDIO_USER,
      email: "studio@example.test",
      identifier: "fixturestudio",
      nickname: "Fixture Studio",
      bio: "Makes test games.",
    },
    games,
    featured: ["paid-epic", "free-linux"],
    promoted: ["early-paid"],
    tokenPrice: { symbol: "TALVO", usdPrice: 0.05, usdPriceChange24h: 1.5 },
    shoppers,
  });
  const ids: Record<string, string> = {};
  for (const { slug } of games) {
    const detail = (await backend.runQuery("games:getGameDetail", { slug })) as { _id: string };
    ids[slug] = detail._id;
  }
  return ids;
}

/** A key as the store's upload slots make them for the studio: `games/<game>/<studio profile>/<kind>/<name>`. */
export async function studioUploadKey(backend: Backend, gameId: string, kind: string, name: string): Promise<string> {
  const studio = (await backend.runQuery("users:profileByAuthUserId", { authUserId: STUDIO_USER })) as { _id: string };
  return `games/${gameId}/${studio._id}/${kind}/${name}`;
}
