import { useMutation } from "convex/react";
import { useState } from "react";
import { api } from "../../core/backend/api";
import type { Id } from "../../core/backend/functionReferences";

/** Removes one wishlist entry; `removing` is true while the call runs (the live list drops the entry). */
export function useRemoveFromWishlist(gameId: Id) {
  const removeFromWishlist = useMutation(api.wishlists.removeFromWishlist);
  const [removing, setRemoving] = useState(false);
  const remove = async () => {
    setRemoving(true);
    try {
      await removeFromWishlist({ gameId });
    } catch (error) {
      console.error("Failed to remove from the wishlist:", error);
    } finally {
      setRemoving(false);
    }
  };
  return { removing, remove: () => void remove() };
}
