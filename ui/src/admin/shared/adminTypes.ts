// What the administration screens read from the backend.
import type { GamePlatforms } from "../../launcher/gameAction/gameTypes";

export type GameStatus = "approved" | "pending_review" | "draft" | "rejected";

export const GAME_STATUS_LABELS: Record<GameStatus, string> = {
  approved: "Approved",
  pending_review: "Pending",
  draft: "Draft",
  rejected: "Rejected",
};

export const statusLabel = (status: string) => GAME_STATUS_LABELS[status as GameStatus] ?? status;

export interface AdminStats {
  games: { total: number; approved: number; pending_review: number; draft: number; rejected: number };
  /** `total` in cents. */
  revenue: { total: number; sales: number };
  users: { total: number; developers: number };
}

export interface CatalogueGame {
  _id: string;
  _creationTime: number;
  title: string;
  slug: string;
  thumbnailUrl?: string | null;
  developer?: string | null;
  genres: string[];
  platforms: GamePlatforms;
  price: number;
  originalPrice?: number | null;
  downloadCount?: number;
  purchaseCount?: number;
  status: GameStatus;
}

export interface ReviewQueueEntry {
  _id: string;
  title: string;
  developer?: string | null;
  price: number;
  submittedAt?: number | null;
}

export interface CuratedEntry {
  featuredId?: string;
  promotedId?: string;
  addedAt: number;
  game: CatalogueGame;
}

export type DeveloperRequestStatus = "pending" | "approved" | "denied";

export interface DeveloperRequestRow {
  _id: string;
  requester?: { avatarUrl?: string | null; nickname?: string | null; email?: string | null; identifier?: string | null } | null;
  organizationName: string;
  country: string;
  status: DeveloperRequestStatus;
  requestedAt: number;
}
