// The game page's record: answer of `games.getGameDetail`.
import { useOutletContext } from "react-router";
import type { Id } from "../../core/backend/functionReferences";
import type { ActionGame } from "../gameAction/gameTypes";

export interface GameMedia {
  _id: Id;
  kind: string;
  storageKey: string;
  order: number;
}

export interface GameAchievement {
  _id: Id;
  name: string;
  reward: string | number;
  description: string;
  thumbnailUrl?: string;
}

export interface GameDlc {
  _id: Id;
  title: string;
  price: number;
  shortDescription: string;
}

export interface RequirementValues {
  os?: string;
  processor?: string;
  memory?: string;
  graphics?: string;
  storage?: string;
  additionalNotes?: string;
}

export interface PlatformRequirements {
  minimum: RequirementValues;
  recommended?: RequirementValues;
}

export type RequirementPlatform = "windows" | "macos" | "linux" | "android" | "ios";

export interface GameDetail extends ActionGame {
  logoUrl?: string;
  shortDescription?: string;
  description?: string;
  media: GameMedia[];
  genres: string[];
  tags: string[];
  achievements: GameAchievement[];
  dlc: GameDlc[];
  systemRequirements?: Partial<Record<RequirementPlatform, PlatformRequirements>>;
  languages?: { audio: string[]; text: string[] };
  copyright?: string;
  contentRating?: string;
  originalPrice?: number;
  developer?: string;
  publisher?: string;
  communityId?: string;
  wishlisted: boolean;
  purchased: boolean;
}

export interface GamePageContext {
  game: GameDetail;
}

/** The detail the game page layout loaded once, for its tabs. */
export function useGamePage(): GamePageContext {
  return useOutletContext<GamePageContext>();
}
