// The portal's view of the backend's game records.
import type { Id } from "../../core/backend/functionReferences";
import type { BuildDistribution, GamePlatforms } from "../../launcher/gameAction/gameTypes";

export type GameStatus = "draft" | "pending_review" | "approved" | "rejected";
export type PlatformKey = "windows" | "macos" | "linux" | "android" | "ios";
export type BuildPlatform = "windows" | "macos" | "linux" | "android";

export interface RequirementValues {
  os: string;
  processor: string;
  memory: string;
  graphics: string;
  storage: string;
  additionalNotes?: string;
}

export interface PlatformRequirements {
  minimum: RequirementValues;
  recommended?: RequirementValues;
}

export type Platforms = GamePlatforms;

/** The fields a developer writes, as `games.createGame` and `games.updateGame` take them. */
export type GameListing = {
  title: string;
  slug: string;
  shortDescription: string;
  description: string;
  developer: string;
  publisher: string;
  genres: string[];
  tags: string[];
  contentRating?: string;
  languages?: { audio: string[]; text: string[] };
  copyright?: string;
  releaseStatus: "released" | "upcoming";
  releaseDate?: string;
  earlyAccess: boolean;
  price: number;
  originalPrice?: number;
  talvoPrice?: number;
  platforms: Platforms;
  systemRequirements?: Partial<Record<PlatformKey, PlatformRequirements>>;
  websiteUrl?: string;
  supportUrl?: string;
  communityId?: string;
};

export interface Completeness {
  coreComplete: boolean;
  hasThumbnail: boolean;
  hasWindowsBuild: boolean;
  hasMacosBuild: boolean;
  hasAndroidDelivery: boolean;
  hasIosDelivery: boolean;
  buildsRequired: boolean;
}

export interface Media {
  _id: Id;
  kind: "image" | "video";
  role: "screenshot" | "trailer";
  storageKey: string;
  mimeType: string;
  fileSize: number;
  width?: number;
  height?: number;
  duration?: number;
  order: number;
}

export type Distribution = BuildDistribution;

export interface Build {
  _id: Id;
  _creationTime: number;
  platform: BuildPlatform;
  version: string;
  distribution: Distribution;
  fileSize: number;
  installSize: number;
  sha256: string;
  launchPath: string;
  releaseNotes?: string;
  isCurrent: boolean;
}

/** A build as `games.addBuild` takes it; the backend makes it the platform's current one. */
export type NewBuild = Omit<Build, "_id" | "_creationTime" | "isCurrent">;

/** A gallery item as `games.addMedia` takes it; the backend puts it last. */
export type NewMedia = Omit<Media, "_id" | "order">;

/** `games.getGame` for the game's developer. */
export type DeveloperGame = GameListing & {
  _id: Id;
  _creationTime: number;
  status: GameStatus;
  rejectionReason?: string;
  thumbnailUrl?: string;
  logoUrl?: string;
  bannerImageUrl?: string;
  media: Media[];
  builds?: Build[];
  completeness?: Completeness;
};

/** A row of `games.getMyGamesPaginated`. */
export type MyGame = Omit<DeveloperGame, "media" | "builds"> & { media?: Media[]; builds?: Build[] };

export interface Achievement {
  _id: Id;
  name: string;
  description: string;
  reward: string;
  thumbnailUrl?: string;
}

export interface DeveloperRequest {
  status: "pending" | "approved" | "denied";
  organizationName?: string;
  country?: string;
}

export interface DeveloperStats {
  summary: {
    totalRevenue: number;
    totalSales: number;
    totalDownloads: number;
    totalWishlists: number;
    totalPlaytimeSeconds: number;
    totalGames: number;
  };
  statusCounts: Record<GameStatus, number>;
  games: {
    gameId: Id;
    title: string;
    thumbnailUrl?: string;
    status: GameStatus;
    price: number;
    revenue: number;
    purchases: number;
    downloads: number;
    wishlists: number;
    playtimeSeconds: number;
  }[];
}
