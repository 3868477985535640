import { ImageOff } from "lucide-react";
import { assetUrl } from "../../core/config/endpoints";
import { cn } from "../../core/ui/cn";

/** A game's portrait thumbnail from its storage key, or an empty frame. */
export function GameThumbnail({ storageKey, className }: { storageKey?: string; className?: string }) {
  const frame = cn("aspect-[3/4] shrink-0 rounded-md bg-zinc-100 object-cover dark:bg-white/10", className);
  if (!storageKey) {
    return (
      <span className={cn(frame, "flex items-center justify-center text-zinc-400")}>
        <ImageOff className="size-4" />
      </span>
    );
  }
  return <img src={assetUrl(storageKey)} alt="" className={frame} />;
}
