import { Heart } from "lucide-react";
import type { MouseEvent } from "react";
import { cn } from "../../core/ui/cn";

/** The heart over a store card's image; a click toggles the wishlist and never opens the card. */
export function WishlistHeart({ on, onToggle }: { on: boolean; onToggle: () => void }) {
  const click = (event: MouseEvent) => {
    event.preventDefault();
    event.stopPropagation();
    onToggle();
  };
  return (
    <button
      type="button"
      aria-label={on ? "Remove from wishlist" : "Add to wishlist"}
      aria-pressed={on}
      onClick={click}
      className="absolute top-2 right-2 inline-flex size-9 items-center justify-center rounded-full bg-black/45 text-white backdrop-blur transition hover:bg-black/65"
    >
      <Heart className={cn("size-4", on && "fill-rose-500 text-rose-500")} />
    </button>
  );
}
