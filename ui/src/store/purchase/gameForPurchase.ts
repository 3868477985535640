// The game as the purchase dialogs read it (`games.getGame`).
import { useQuery } from "convex/react";
import { api } from "../../core/backend/api";
import { sessionStore } from "../../core/session/sessionStore";

export interface GameForPurchase {
  _id: string;
  title: string;
  thumbnailUrl?: string | null;
  price: number;
  originalPrice?: number | null;
  talvoPrice?: number | null;
}

/** The game for a signed-in user: undefined while loading or signed out, null when there is none. */
export function useGameForPurchase(gameId: string | undefined): GameForPurchase | null | undefined {
  const signedIn = sessionStore((state) => state.isAuthenticated);
  return useQuery(api.games.getGame, signedIn && gameId ? { gameId } : "skip") as GameForPurchase | null | undefined;
}
