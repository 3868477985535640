// The game as the review page reads it from `games.getGame`.
import type { GameStatus } from "../shared/adminTypes";

export interface ReviewMedia {
  _id: string;
  kind: "image" | "video";
  storageKey: string;
  order: number;
}

export interface ReviewBuild {
  _id: string;
  platform: string;
  version: string;
  distribution: { kind: "hosted"; storageKey: string } | { kind: "external"; downloadUrl: string };
  fileSize: number;
  installSize: number;
  sha256: string;
  launchPath: string;
  isCurrent: boolean;
}

export interface ReviewGame {
  _id: string;
  title: string;
  developer?: string | null;
  publisher?: string | null;
  price: number;
  status: GameStatus;
  shortDescription?: string | null;
  description?: string | null;
  genres?: string[];
  tags?: string[];
  thumbnailUrl?: string | null;
  media?: ReviewMedia[];
  builds?: ReviewBuild[];
}
