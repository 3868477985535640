// The game, build and install shapes the launcher reads from the backend's answers.
import type { Id } from "../../core/backend/functionReferences";

export interface GamePlatforms {
  windows: boolean;
  macos: boolean;
  android: boolean;
  ios: boolean;
  /** Desktop builds for Linux, where this program runs. */
  linux?: boolean;
  androidUrl?: string;
  iosUrl?: string;
}

export type BuildDistribution = { kind: "hosted"; storageKey: string } | { kind: "external"; downloadUrl: string };

export interface GameBuild {
  version: string;
  fileSize: number;
  installSize: number;
  /** Hex digest of the archive. */
  sha256: string;
  /** Path of the executable inside the installed folder. */
  launchPath: string;
  distribution: BuildDistribution;
}

/** The caller's install record for one game. */
export interface InstallRecord {
  installed: boolean;
  installedVersion?: string | null;
  launchCommand?: string | null;
  installPath?: string | null;
  playtimeSeconds?: number;
  lastPlayedAt?: number | null;
}

/** Answer of `libraryEntries.getPlayableInfo`. */
export interface PlayableInfo {
  build?: GameBuild | null;
  install?: InstallRecord | null;
}

/** The fields of a game record that deciding and rendering its action needs. */
export interface ActionGame {
  _id: Id;
  slug: string;
  title: string;
  thumbnailUrl?: string;
  /** Whole cents; 0 means free. */
  price: number;
  /** Whole TALVO tokens; absent when the game cannot be bought with tokens. */
  talvoPrice?: number;
  releaseStatus?: string;
  /** Year-month-day. */
  releaseDate?: string;
  earlyAccess?: boolean;
  platforms: GamePlatforms;
  androidBuild?: GameBuild | null;
}

export type GameAction =
  | { kind: "loading" }
  | { kind: "comingSoon" }
  | { kind: "buy"; price: number }
  | { kind: "get" }
  | { kind: "owned" }
  | { kind: "unsupportedPlatform" }
  | { kind: "install"; build: GameBuild }
  | { kind: "update"; build: GameBuild; launchCommand: string }
  | { kind: "play"; launchCommand: string };

export type GameActionKind = GameAction["kind"];
