import { useState, type UIEvent } from "react";
import { isVideoType } from "../media/mediaKind";
import type { PostMedia } from "../model/postTypes";
import { cn } from "../../core/ui/cn";

/** A post's media side by side, snapping one at a time, with a dot per item; a click opens the viewer. */
export function PostMediaStrip({ media, onOpen }: { media: readonly PostMedia[]; onOpen: (index: number) => void }) {
  const [current, setCurrent] = useState(0);
  if (media.length === 0) return null;
  const onScroll = (event: UIEvent<HTMLDivElement>) => {
    const strip = event.currentTarget;
    if (strip.clientWidth > 0) setCurrent(Math.round(strip.scrollLeft / strip.clientWidth));
  };
  return (
    <div className="group/media relative">
      <div onScroll={onScroll} className="flex snap-x snap-mandatory overflow-x-auto rounded-xl [scrollbar-width:none]">
        {media.map((item, index) => (
          <button
            key={`${item.url}-${index}`}
            type="button"
            aria-label={`Open media ${index + 1}`}
            onClick={() => onOpen(index)}
            className="relative w-full shrink-0 snap-center bg-black/5 dark:bg-white/5"
          >
            {isVideoType(item.type) ? (
              <video src={item.url} poster={item.thumbnailUrl} muted className="mx-auto max-h-80 w-full object-contain" />
            ) : (
              <img src={item.thumbnailUrl || item.url} alt="" loading="lazy" className="mx-auto max-h-80 w-full object-contain" />
            )}
            <span className="absolute right-2 bottom-2 rounded-full bg-black/60 px-2 py-0.5 text-xs text-white opacity-0 transition-opacity group-hover/media:opacity-100">
              Tap to expand
            </span>
          </button>
        ))}
      </div>
      {media.length > 1 && (
        <div className="mt-2 flex justify-center gap-1.5" aria-hidden="true">
          {media.map((item, index) => (
            <span
              key={`${item.url}-dot-${index}`}
              className={cn("size-1.5 rounded-full", index === current ? "bg-brand-500" : "bg-zinc-300 dark:bg-white/20")}
            />
          ))}
        </div>
      )}
    </div>
  );
}
