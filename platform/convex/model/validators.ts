// Validators shared by the schema and the functions, with their TypeScript types.
import { v, type Infer } from "convex/values";

export const role = v.union(v.literal("user"), v.literal("developer"), v.literal("admin"));
export type Role = Infer<typeof role>;

export const gameStatus = v.union(
  v.literal("draft"),
  v.literal("pending_review"),
  v.literal("approved"),
  v.literal("rejected"),
);
export type GameStatus = Infer<typeof gameStatus>;

export const releaseStatus = v.union(v.literal("released"), v.literal("upcoming"));

/** Platforms a build can target. Linux is ours: the desktop program runs on Linux here. */
export const buildPlatform = v.union(
  v.literal("windows"),
  v.literal("macos"),
  v.literal("linux"),
  v.literal("android"),
);
export type BuildPlatform = Infer<typeof buildPlatform>;

/** Platforms a player's device can report when it asks for a playable build. */
export const devicePlatform = v.union(
  v.literal("windows"),
  v.literal("macos"),
  v.literal("linux"),
  v.literal("android"),
  v.literal("ios"),
);

export const platforms = v.object({
  windows: v.boolean(),
  macos: v.boolean(),
  android: v.boolean(),
  ios: v.boolean(),
  linux: v.optional(v.boolean()),
  androidUrl: v.optional(v.string()),
  iosUrl: v.optional(v.string()),
});
export type Platforms = Infer<typeof platforms>;

const requirementValues = v.object({
  os: v.string(),
  processor: v.string(),
  memory: v.string(),
  graphics: v.string(),
  storage: v.string(),
  additionalNotes: v.optional(v.string()),
});

const platformRequirements = v.object({
  minimum: requirementValues,
  recommended: v.optional(requirementValues),
});

export const systemRequirements = v.object({
  windows: v.optional(platformRequirements),
  macos: v.optional(platformRequirements),
  linux: v.optional(platformRequirements),
  android: v.optional(platformRequirements),
  ios: v.optional(platformRequirements),
});

export const languages = v.object({ audio: v.array(v.string()), text: v.array(v.string()) });

export const distribution = v.union(
  v.object({ kind: v.literal("hosted"), storageKey: v.string() }),
  v.object({ kind: v.literal("external"), downloadUrl: v.string() }),
);

export const mediaKind = v.union(v.literal("image"), v.literal("video"));
export const mediaRole = v.union(v.literal("screenshot"), v.literal("trailer"));

/** A gallery item as a developer adds it; measures are read from the file when possible. */
export const mediaItemFields = {
  kind: mediaKind,
  role: mediaRole,
  storageKey: v.string(),
  mimeType: v.string(),
  fileSize: v.number(),
  width: v.optional(v.number()),
  height: v.optional(v.number()),
  duration: v.optional(v.number()),
};

export const purchaseMethod = v.union(v.literal("free"), v.literal("card"), v.literal("talvo"));

/** The fields of a game listing as a developer writes it. */
export const gameListingFields = {
  title: v.string(),
  slug: v.string(),
  shortDescription: v.string(),
  description: v.string(),
  developer: v.string(),
  publisher: v.string(),
  genres: v.array(v.string()),
  tags: v.array(v.string()),
  contentRating: v.optional(v.string()),
  languages: v.optional(languages),
  copyright: v.optional(v.string()),
  releaseStatus: releaseStatus,
  releaseDate: v.optional(v.string()),
  earlyAccess: v.boolean(),
  price: v.number(),
  originalPrice: v.optional(v.number()),
  talvoPrice: v.optional(v.number()),
  platforms: platforms,
  systemRequirements: v.optional(systemRequirements),
  websiteUrl: v.optional(v.string()),
  supportUrl: v.optional(v.string()),
  communityId: v.optional(v.string()),
};
