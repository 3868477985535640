// What a game's review status means in the portal: its label, what may be done, and its readiness.
import type { Completeness, GameStatus } from "../model/types";

export const STATUS_LABELS: Record<GameStatus, string> = {
  draft: "Draft",
  pending_review: "In Review",
  approved: "Live",
  rejected: "Rejected",
};

/** Draft and rejected games are edited in full and submitted; live games change only price and links. */
export const isEditable = (status: GameStatus) => status === "draft" || status === "rejected";

export type GameInfoSection = "listing" | "liveSettings" | "inReview";

export function gameInfoSection(status: GameStatus): GameInfoSection {
  if (status === "approved") return "liveSettings";
  if (status === "pending_review") return "inReview";
  return "listing";
}

export const canSubmit = (status: GameStatus, completeness?: Completeness) =>
  isEditable(status) && completeness?.coreComplete === true;

const MISSING_ITEMS: [keyof Completeness, string][] = [
  ["hasThumbnail", "thumbnail"],
  ["hasWindowsBuild", "Windows build"],
  ["hasMacosBuild", "macOS build"],
  ["hasAndroidDelivery", "Android"],
  ["hasIosDelivery", "iOS link"],
];

interface ReadinessInput {
  status: GameStatus;
  rejectionReason?: string;
  completeness?: Completeness;
}

/** The games list's "Readiness" column. */
export function readiness({ status, rejectionReason, completeness }: ReadinessInput): string {
  if (status === "approved") return "Published";
  if (status === "pending_review") return "Awaiting review";
  if (status === "rejected" && rejectionReason) return rejectionReason;
  if (completeness && !completeness.coreComplete) {
    const missing = MISSING_ITEMS.filter(([key]) => !completeness[key]).map(([, label]) => label);
    const more = missing.length > 2 ? ` +${missing.length - 2}` : "";
    return `Missing: ${missing.slice(0, 2).join(", ")}${more}`;
  }
  return "Ready to submit";
}
