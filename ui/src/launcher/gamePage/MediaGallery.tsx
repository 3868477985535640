import { ChevronLeft, ChevronRight, Film } from "lucide-react";
import { useMemo, useState } from "react";
import { assetUrl } from "../../core/config/endpoints";
import { cn } from "../../core/ui/cn";
import type { GameMedia } from "./gameDetail";

const THUMBNAILS_PER_PAGE = 5;
const ARROW =
  "absolute top-1/2 -translate-y-1/2 rounded-full bg-black/50 p-2 text-white backdrop-blur hover:bg-black/70 disabled:opacity-40";

const wrap = (index: number, count: number) => (index + count) % count;

/** Screenshots and videos in their order, with arrows that wrap around and a paged thumbnail strip. */
export function MediaGallery({ media }: { media: GameMedia[] }) {
  const items = useMemo(() => [...media].sort((a, b) => a.order - b.order), [media]);
  const [current, setCurrent] = useState(0);
  const [stripPage, setStripPage] = useState(0);

  if (items.length === 0) {
    return (
      <div className="surface flex aspect-video items-center justify-center">
        <p className="text-muted">No media available.</p>
      </div>
    );
  }

  const pages = Math.ceil(items.length / THUMBNAILS_PER_PAGE);
  const index = Math.min(current, items.length - 1);
  const show = (next: number) => {
    const target = wrap(next, items.length);
    setCurrent(target);
    setStripPage(Math.floor(target / THUMBNAILS_PER_PAGE));
  };
  const item = items[index];
  const strip = items.slice(stripPage * THUMBNAILS_PER_PAGE, (stripPage + 1) * THUMBNAILS_PER_PAGE);

  return (
    <div className="space-y-3">
      <div className="relative aspect-video overflow-hidden rounded-2xl bg-black">
        {item.kind === "video" ? (
          <video key={item._id} src={assetUrl(item.storageKey)} controls autoPlay muted loop className="size-full object-contain" />
        ) : (
          <img key={item._id} src={assetUrl(item.storageKey)} alt="" className="size-full object-cover" />
        )}
        {items.length > 1 && (
          <>
            <button type="button" aria-label="Previous" className={cn(ARROW, "left-3")} onClick={() => show(index - 1)}>
              <ChevronLeft className="size-5" />
            </button>
            <button type="button" aria-label="Next" className={cn(ARROW, "right-3")} onClick={() => show(index + 1)}>
              <ChevronRight className="size-5" />
            </button>
          </>
        )}
      </div>
      <div className="flex items-center gap-2">
        {pages > 1 && (
          <button
            type="button"
            aria-label="Previous thumbnails"
            className="rounded-lg p-1.5 hover:bg-zinc-100 disabled:opacity-30 dark:hover:bg-white/10"
            disabled={stripPage === 0}
            onClick={() => setStripPage(stripPage - 1)}
          >
            <ChevronLeft className="size-4" />
          </button>
        )}
        <div className="grid flex-1 grid-cols-5 gap-2">
          {strip.map((thumb, offset) => {
            const position = stripPage * THUMBNAILS_PER_PAGE + offset;
            return (
              <button
                key={thumb._id}
                type="button"
                aria-label={`Show media ${position + 1}`}
                aria-current={position === index}
                onClick={() => show(position)}
                className={cn(
                  "relative aspect-video overflow-hidden rounded-lg ring-2 transition",
                  position === index ? "ring-brand-500" : "opacity-70 ring-transparent hover:opacity-100",
                )}
              >
                {thumb.kind === "video" ? (
                  <span className="flex size-full items-center justify-center bg-zinc-800 text-white">
                    <Film className="size-5" />
                  </span>
                ) : (
                  <img src={assetUrl(thumb.storageKey)} alt="" className="size-full object-cover" />
                )}
              </button>
            );
          })}
        </div>
        {pages > 1 && (
          <button
            type="button"
            aria-label="Next thumbnails"
            className="rounded-lg p-1.5 hover:bg-zinc-100 disabled:opacity-30 dark:hover:bg-white/10"
            disabled={stripPage >= pages - 1}
            onClick={() => setStripPage(stripPage + 1)}
          >
            <ChevronRight className="size-4" />
          </button>
        )}
      </div>
    </div>
  );
}
