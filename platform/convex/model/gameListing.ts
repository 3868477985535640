// Checks and tidies a listing as a developer writes it (`games.createGame`, `games.updateGame`,
// `games.updateApprovedGame`): texts trimmed, blanks left out, every field within its bounds.
import { ConvexError, type ObjectType } from "convex/values";
import type { Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import { gameBySlug } from "./games";
import type { gameListingFields } from "./validators";

export type Listing = ObjectType<typeof gameListingFields>;

/** The store's genres; a listing picks from these. */
export const GENRES = new Set([
  "Action", "Action Adventure", "Adventure", "Casual", "City Builder", "Co-Op", "Cross Platform",
  "Dungeon Crawler", "Exploration", "Fantasy", "Fighting", "Horror", "Indie", "Mac", "MMO", "Multiplayer",
  "Music", "Open World", "Party", "Platformer", "Puzzle", "Racing", "Rogue-Lite", "RPG", "RTS", "Shooter",
  "Simulation", "Single Player", "Space", "Sports", "Stealth", "Strategy", "Survival", "Tactical",
  "Tower Defense", "Trivia", "Turn-Based", "Turn-Based Strategy", "VR", "Windows",
]);
const CONTENT_RATINGS = new Set(["NR", "3", "7", "12", "16", "18"]);
const MAX_PRICE_CENTS = 100_000_00;
const SLUG = /^[a-z0-9]+(?:-[a-z0-9]+)*$/;

function fail(message: string): never {
  throw new ConvexError(message);
}

function requiredText(label: string, value: string, max: number): string {
  const text = value.trim();
  if (text === "") fail(`${label} is required.`);
  if (text.length > max) fail(`${label} is longer than ${max} characters.`);
  return text;
}

function optionalText(label: string, value: string | undefined, max: number): string | undefined {
  const text = value?.trim();
  if (!text) return undefined;
  if (text.length > max) fail(`${label} is longer than ${max} characters.`);
  return text;
}

function webAddress(label: string, value: string | undefined): string | undefined {
  const text = optionalText(label, value, 2048);
  if (text === undefined) return undefined;
  let url: URL;
  try {
    url = new URL(text);
  } catch {
    fail(`${label} must be a web address (https://…).`);
  }
  if (url.protocol !== "https:" && url.protocol !== "http:") fail(`${label} must be a web address (https://…).`);
  return text;
}

function words(label: string, values: string[], maxCount: number): string[] {
  const list = [...new Set(values.map((value) => value.trim()).filter(Boolean))];
  if (list.length > maxCount) fail(`At most ${maxCount} ${label}.`);
  if (list.some((word) => word.length > 40)) fail(`Each of the ${label} is at most 40 characters.`);
  return list;
}

export function cents(label: string, value: number): number {
  if (!Number.isSafeInteger(value) || value < 0 || value > MAX_PRICE_CENTS) fail(`${label} must be a whole number of cents from 0 to ${MAX_PRICE_CENTS}.`);
  return value;
}

export function talvoAmount(value: number | undefined): number | undefined {
  if (value === undefined) return undefined;
  if (!Number.isFinite(value) || value < 0 || value > 1e12) fail("The TALVO price must be a number of tokens, 0 or more.");
  return value;
}

function releaseDate(value: string | undefined): string | undefined {
  const text = value?.trim();
  if (!text) return undefined;
  if (!/^\d{4}-\d{2}-\d{2}$/.test(text) || Number.isNaN(Date.parse(`${text}T00:00:00Z`))) fail("The release date must be a date (YYYY-MM-DD).");
  return text;
}

/** The listing as it is stored, or a ConvexError naming the first field out of bounds. */
export function cleanListing(listing: Listing): Listing {
  const slug = listing.slug.trim();
  if (!SLUG.test(slug) || slug.length > 80) fail("The slug may hold lowercase letters, numbers, and hyphens only.");
  const genres = [...new Set(listing.genres)];
  const unknown = genres.find((genre) => !GENRES.has(genre));
  if (unknown !== undefined) fail(`"${unknown}" is not one of the store's genres.`);
  if (listing.contentRating !== undefined && !CONTENT_RATINGS.has(listing.contentRating)) fail("Pick a content rating from the list.");
  const { platforms } = listing;
  const audio = words("audio languages", listing.languages?.audio ?? [], 50);
  const text = words("text languages", listing.languages?.text ?? [], 50);
  const price = cents("The price", listing.price);
  if (JSON.stringify(listing.systemRequirements ?? {}).length > 20_000) fail("The system requirements are too long.");
  const originalPrice = listing.originalPrice === undefined ? undefined : cents("The original price", listing.originalPrice);
  return {
    title: requiredText("Title", listing.title, 120),
    slug,
    shortDescription: requiredText("Short description", listing.shortDescription, 300),
    description: requiredText("Full description", listing.description, 20_000),
    developer: requiredText("Developer", listing.developer, 120),
    publisher: requiredText("Publisher", listing.publisher, 120),
    genres,
    tags: words("tags", listing.tags, 20),
    contentRating: listing.contentRating,
    languages: audio.length > 0 || text.length > 0 ? { audio, text } : undefined,
    copyright: optionalText("Copyright", listing.copyright, 300),
    releaseStatus: listing.releaseStatus,
    releaseDate: releaseDate(listing.releaseDate),
    earlyAccess: listing.earlyAccess,
    price,
    originalPrice,
    talvoPrice: talvoAmount(listing.talvoPrice),
    platforms: {
      windows: platforms.windows,
      macos: platforms.macos,
      android: platforms.android,
      ios: platforms.ios,
      ...(platforms.linux !== undefined ? { linux: platforms.linux } : {}),
      androidUrl: platforms.android ? webAddress("The Google Play URL", platforms.androidUrl) : undefined,
      iosUrl: platforms.ios ? webAddress("The App Store URL", platforms.iosUrl) : undefined,
    },
    systemRequirements: listing.systemRequirements,
    websiteUrl: webAddress("The website URL", listing.websiteUrl),
    supportUrl: webAddress("The support URL", listing.supportUrl),
    communityId: optionalText("The community ID", listing.communityId, 64),
  };
}

/** Refuses a slug another game has; slugs name the store's pages. */
export async function checkSlugFree(ctx: QueryCtx, slug: string, gameId?: Id<"games">): Promise<void> {
  const holder = await gameBySlug(ctx, slug);
  if (holder !== null && holder._id !== gameId) fail("Another game already uses this slug.");
}

/** A community id must name an existing club. */
export async function checkCommunity(ctx: QueryCtx, communityId: string | undefined): Promise<void> {
  if (communityId === undefined) return;
  const clubId = ctx.db.normalizeId("clubs", communityId);
  if (clubId === null || (await ctx.db.get("clubs", clubId)) === null) fail("The community ID does not name a club.");
}
