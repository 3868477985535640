import { ChevronLeft, ChevronRight } from "lucide-react";
import type { ReactNode } from "react";
import { useElementWidth } from "../../core/ui/useElementWidth";
import { cardsPerView, GAP_PX, type CardsPerViewTable } from "../../store/carousel/carouselMath";

/** Items per view by the row's own width. */
const CLUB_CARDS: CardsPerViewTable = [
  [0, 2.5],
  [640, 3.5],
  [768, 4.5],
  [1024, 5.5],
  [1280, 6],
];

/** A scrolling row whose buttons move it by one item. */
export function ClubRow({ label, children }: { label: string; children: ReactNode[] }) {
  const { ref, width } = useElementWidth<HTMLDivElement>();
  const perView = cardsPerView(width, CLUB_CARDS);
  const basis = `calc((100% - ${GAP_PX * (Math.ceil(perView) - 1)}px) / ${perView})`;
  const scroll = (direction: -1 | 1) => ref.current?.scrollBy({ left: (direction * width) / perView, behavior: "smooth" });
  return (
    <div className="group/row relative" role="region" aria-roledescription="carousel" aria-label={label}>
      <div ref={ref} className="flex snap-x overflow-x-auto [scrollbar-width:none]" style={{ gap: GAP_PX }}>
        {children.map((child, index) => (
          <div key={index} className="shrink-0 snap-start" style={{ flexBasis: basis, width: basis }}>
            {child}
          </div>
        ))}
      </div>
      <RowButton label="Previous" side="-left-3" onClick={() => scroll(-1)} Icon={ChevronLeft} />
      <RowButton label="Next" side="-right-3" onClick={() => scroll(1)} Icon={ChevronRight} />
    </div>
  );
}

function RowButton({ label, side, onClick, Icon }: { label: string; side: string; onClick: () => void; Icon: typeof ChevronLeft }) {
  return (
    <button
      type="button"
      aria-label={label}
      onClick={onClick}
      className={`absolute top-1/3 ${side} z-10 hidden size-9 items-center justify-center rounded-full bg-white/90 text-zinc-900 opacity-0 shadow-lg transition-opacity group-hover/row:opacity-100 focus-visible:opacity-100 sm:inline-flex dark:bg-zinc-900/90 dark:text-white`}
    >
      <Icon className="size-5" />
    </button>
  );
}
