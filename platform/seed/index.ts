// Fills an empty backend with the demo catalogue: artwork and Linux builds go to the content store,
// the records, with the demo shoppers' month of store activity, to the backend in one transaction.
// A backend with games is left alone.
import * as artwork from "./artwork";
import { FEATURED, GAMES, PROMOTED, STUDIO, TALVO_PRICE, requirementsFor, type CatalogueGame } from "./catalogue";
import { DEMO_PLAYER, THREADS, demoCommunity } from "./community";
import { DEMO_SOCIAL } from "./social";
import { buildDemoGame } from "./demoBuilds";
import { SHOPPERS } from "./demoShoppers";

/** The parts of the engine's `Backend` the seed uses. */
export interface SeedBackend {
  runQuery(path: string, args?: object): Promise<unknown>;
  runMutation(path: string, args?: object): Promise<unknown>;
}

/** The part of the content store's API the seed uses. */
export interface SeedContent {
  put(key: string, bytes: Uint8Array, contentType: string): Promise<void>;
}

const DAY_MS = 24 * 60 * 60 * 1000;
const SVG = "image/svg+xml";

const isoDate = (time: number) => new Date(time).toISOString().slice(0, 10);

function releaseFields(game: CatalogueGame, now: number) {
  if ("daysAgo" in game.release) {
    return { releaseStatus: "released" as const, releaseDate: isoDate(now - game.release.daysAgo * DAY_MS), earlyAccess: false };
  }
  return {
    releaseStatus: "upcoming" as const,
    ...(game.release.undated ? {} : { releaseDate: isoDate(now + game.release.inDays * DAY_MS) }),
    earlyAccess: game.release.earlyAccess ?? false,
  };
}

/** Stores the game's artwork and builds; answers the game record the seed mutation takes. */
async function prepareGame(game: CatalogueGame, content: SeedContent, now: number) {
  const prefix = `seed/games/${game.slug}`;
  const style = { title: game.title, ...game.art };
  const store = async (name: string, image: artwork.Image) => {
    const bytes = Buffer.from(image.svg);
    const key = `${prefix}/${name}.svg`;
    await content.put(key, bytes, SVG);
    return { key, fileSize: bytes.length, width: image.width, height: image.height };
  };

  const thumbnail = await store("thumbnail", artwork.thumbnail(style));
  const banner = await store("banner", artwork.banner(style));
  const logo = await store("logo", artwork.logo(style));
  const media = [];
  for (let index = 1; index <= game.screenshots; index++) {
    const shot = await store(`screenshot-${index}`, artwork.screenshot(style, index));
    media.push({
      kind: "image" as const,
      role: "screenshot" as const,
      storageKey: shot.key,
      mimeType: SVG,
      fileSize: shot.fileSize,
      width: shot.width,
      height: shot.height,
    });
  }
  const achievements = [];
  for (const [index, [name, description, reward]] of game.achievements.entries()) {
    const badge = await store(`achievement-${index + 1}`, artwork.badge(style, index));
    achievements.push({ name, description, reward, thumbnailUrl: badge.key });
  }

  const builds = [];
  if (game.demoBuild !== undefined) {
    const archive = await buildDemoGame({ program: game.demoBuild.program, title: game.title, version: game.demoBuild.version });
    const storageKey = `${prefix}/builds/linux-${game.demoBuild.version}.zip`;
    await content.put(storageKey, archive.bytes, "application/zip");
    builds.push({
      platform: "linux" as const,
      version: game.demoBuild.version,
      distribution: { kind: "hosted" as const, storageKey },
      fileSize: archive.fileSize,
      installSize: archive.installSize,
      sha256: archive.sha256,
      launchPath: archive.launchPath,
      releaseNotes: game.demoBuild.releaseNotes,
    });
  }

  const platforms = {
    windows: game.platforms.windows ?? false,
    macos: game.platforms.macos ?? false,
    android: game.platforms.android ?? false,
    ios: game.platforms.ios ?? false,
    ...(game.platforms.linux ? { linux: true } : {}),
  };
  return {
    title: game.title,
    slug: game.slug,
    shortDescription: game.shortDescription,
    description: game.description,
    developer: game.developer,
    publisher: game.publisher,
    genres: game.genres,
    tags: game.tags,
    contentRating: game.contentRating,
    ...(game.audio.length > 0 || game.text.length > 0 ? { languages: { audio: game.audio, text: game.text } } : {}),
    copyright: `© ${new Date(now).getUTCFullYear()} ${game.developer}. All rights reserved.`,
    ...releaseFields(game, now),
    price: game.price,
    ...(game.originalPrice !== undefined ? { originalPrice: game.originalPrice } : {}),
    ...(game.talvoPrice !== undefined ? { talvoPrice: game.talvoPrice } : {}),
    platforms,
    systemRequirements: requirementsFor(game),
    thumbnailUrl: thumbnail.key,
    bannerImageUrl: banner.key,
    logoUrl: logo.key,
    media,
    achievements,
    dlc: game.dlc ?? [],
    builds,
  };
}

const MINUTE_MS = 60 * 1000;

/**
 * Writes the demo community (a club per catalogue game, linked from the game) when there are no
 * clubs yet, also on a data folder whose catalogue was seeded before clubs existed.
 */
async function seedCommunityIfEmpty(backend: SeedBackend, log: (line: string) => void): Promise<void> {
  if (!(await backend.runQuery("communitySeed:isEmpty"))) return;
  const started = Date.now();
  const at = (minutesAgo: number) => started - minutesAgo * MINUTE_MS;
  const clubs = demoCommunity().map((club) => ({
    ...club,
    posts: club.posts.map(({ minutesAgo, comments, ...post }) => ({
      ...post,
      at: at(minutesAgo),
      comments: comments.map(({ minutesAgo: commentedAgo, replies, ...comment }) => ({
        ...comment,
        at: at(commentedAgo),
        replies: replies.map(({ minutesAgo: repliedAgo, ...reply }) => ({ ...reply, at: at(repliedAgo) })),
      })),
    })),
  }));
  const written = (await backend.runMutation("communitySeed:insertCommunity", {
    threads: THREADS,
    clubs,
    demoPlayer: { token: DEMO_PLAYER, email: "player@talvo.test" },
    siteName: "Talvo Games",
  })) as { clubs: number; posts: number };
  log(`[seed] demo community: ${written.clubs} clubs with ${written.posts} posts, in ${Date.now() - started} ms`);
}

/** Writes the demo friendships and conversations when there are none yet. */
async function seedSocialIfEmpty(backend: SeedBackend, log: (line: string) => void): Promise<void> {
  if (!(await backend.runQuery("socialSeed:isEmpty"))) return;
  const written = (await backend.runMutation("socialSeed:insertSocial", DEMO_SOCIAL)) as { relationships: number };
  log(`[seed] demo friends: ${written.relationships} friendships and requests`);
}

/** Seeds the demo catalogue when the backend has no games yet; answers whether it did. */
export async function seedIfEmpty(options: {
  backend: SeedBackend;
  content: SeedContent;
  log: (line: string) => void;
}): Promise<boolean> {
  const { backend, content, log } = options;
  if (!(await backend.runQuery("seed:isEmpty"))) {
    const listed = (await backend.runMutation("seed:listCatalogue")) as number;
    if (listed > 0) log(`[seed] store index rows written for ${listed} existing games`);
    await seedCommunityIfEmpty(backend, log);
    await seedSocialIfEmpty(backend, log);
    return false;
  }
  const started = Date.now();
  const games = [];
  for (const game of GAMES) games.push(await prepareGame(game, content, started));
  await backend.runMutation("seed:insertCatalogue", {
    studio: STUDIO,
    games,
    featured: FEATURED,
    promoted: PROMOTED,
    tokenPrice: TALVO_PRICE,
    shoppers: SHOPPERS.map(({ activity, ...profile }) => ({
      ...profile,
      activity: activity.map(([action, slug, daysAgo]) => ({ action, slug, at: started - daysAgo * DAY_MS })),
    })),
  });
  const playable = games.filter((game) => game.builds.length > 0).length;
  log(
    `[seed] demo catalogue: ${games.length} games (${playable} with Linux builds), ${SHOPPERS.length} demo shoppers' ` +
      `store activity, in ${Date.now() - started} ms`,
  );
  await seedCommunityIfEmpty(backend, log);
  await seedSocialIfEmpty(backend, log);
  return true;
}
