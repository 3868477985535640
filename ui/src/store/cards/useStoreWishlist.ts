import { useMutation, useQuery } from "convex/react";
import { useMemo } from "react";
import { api } from "../../core/backend/api";
import type { Id } from "../../core/backend/functionReferences";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { useSession } from "../../core/session/sessionStore";

export interface StoreWishlist {
  has: (gameId: Id) => boolean;
  toggle: (gameId: Id) => void;
}

/**
 * The signed-in user's wishlist for a row of store cards, or null when nobody is signed in (the hearts
 * are hidden then). The live id list updates the hearts after a toggle.
 */
export function useStoreWishlist(): StoreWishlist | null {
  const signedIn = useSession((state) => state.user !== null);
  const ids = useQuery(api.wishlists.listMyWishlistIds, useSignedInArgs({}));
  const toggleWishlist = useMutation(api.wishlists.toggleWishlist);
  return useMemo(() => {
    if (!signedIn) return null;
    const wished = new Set(ids ?? []);
    return {
      has: (gameId) => wished.has(gameId),
      toggle: (gameId) => {
        toggleWishlist({ gameId }).catch((error: unknown) => console.error("Failed to update the wishlist:", error));
      },
    };
  }, [signedIn, ids, toggleWishlist]);
}
