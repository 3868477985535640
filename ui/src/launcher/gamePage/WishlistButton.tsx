import { useMutation, useQuery } from "convex/react";
import { Heart } from "lucide-react";
import { useState } from "react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { useSession } from "../../core/session/sessionStore";
import { Button } from "../../core/ui/Button";
import { cn } from "../../core/ui/cn";
import type { GameDetail } from "./gameDetail";

/** Adds the game to the wishlist or takes it off; absent when signed out or when the game is owned. */
export function WishlistButton({ game }: { game: Pick<GameDetail, "_id" | "wishlisted" | "purchased"> }) {
  const user = useSession((state) => state.user);
  const wishlistIds = useQuery(api.wishlists.listMyWishlistIds, useSignedInArgs({}));
  const toggleWishlist = useMutation(api.wishlists.toggleWishlist);
  const [busy, setBusy] = useState(false);
  if (!user || game.purchased) return null;

  const on = (wishlistIds?.includes(game._id) ?? false) || game.wishlisted;
  const toggle = async () => {
    setBusy(true);
    try {
      await toggleWishlist({ gameId: game._id });
    } catch (error) {
      console.error("Failed to update the wishlist:", error);
    } finally {
      setBusy(false);
    }
  };
  return (
    <Button
      variant="outline"
      className="w-full"
      disabled={busy}
      aria-label={on ? "Remove from wishlist" : "Add to wishlist"}
      aria-pressed={on}
      onClick={() => void toggle()}
    >
      <Heart className={cn("size-4", on && "fill-rose-500 text-rose-500")} />
      {on ? "In Wishlist" : "Wishlist"}
    </Button>
  );
}
