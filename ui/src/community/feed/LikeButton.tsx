import { Heart } from "lucide-react";
import { cn } from "../../core/ui/cn";

/** A heart with its count; filled while liked. */
export function LikeButton({ liked, count, onClick }: { liked: boolean; count: number; onClick: () => void }) {
  return (
    <button
      type="button"
      aria-label={liked ? "Unlike" : "Like"}
      aria-pressed={liked}
      onClick={onClick}
      className={cn(
        "inline-flex items-center gap-1 rounded-lg px-1.5 py-1 text-sm hover:bg-zinc-100 dark:hover:bg-white/10",
        liked ? "text-rose-500" : "text-muted",
      )}
    >
      <Heart className={cn("size-4", liked && "fill-current")} />
      <span data-testid="like-count">{count}</span>
    </button>
  );
}
