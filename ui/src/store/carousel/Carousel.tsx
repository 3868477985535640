import { ChevronLeft, ChevronRight } from "lucide-react";
import { animate, motion, useMotionValue, type PanInfo } from "motion/react";
import { useEffect, useRef, useState, type ReactNode } from "react";
import { cn } from "../../core/ui/cn";
import {
  cardsPerView,
  cardWidth,
  dragIndex,
  GAP_PX,
  lastIndex,
  stepIndex,
  DEFAULT_CARDS,
  type CardsPerViewTable,
} from "./carouselMath";
import { useElementWidth } from "../../core/ui/useElementWidth";
import { useWindowWidth } from "../../core/ui/useWindowWidth";

interface CarouselProps<Item> {
  items: readonly Item[];
  itemKey: (item: Item) => string;
  renderItem: (item: Item, index: number) => ReactNode;
  /** Names the row for assistive technology. */
  label: string;
  table?: CardsPerViewTable;
}

const SPRING = { type: "spring", stiffness: 320, damping: 36 } as const;
/** Pointer travel below this is a click, not a drag. */
const CLICK_SLOP_PX = 6;

/** A row of cards: a whole or fractional number per view, previous/next buttons and dragging. */
export function Carousel<Item>({ items, itemKey, renderItem, label, table = DEFAULT_CARDS }: CarouselProps<Item>) {
  const perView = cardsPerView(useWindowWidth(), table);
  const { ref: viewport, width: rowWidth } = useElementWidth<HTMLDivElement>();
  const pitch = rowWidth > 0 ? cardWidth(rowWidth, perView) + GAP_PX : 0;
  const [index, setIndex] = useState(0);
  const current = Math.min(index, lastIndex(items.length, perView));
  const x = useMotionValue(0);
  const dragged = useRef(false);

  useEffect(() => {
    const controls = animate(x, -current * pitch, SPRING);
    return () => controls.stop();
  }, [current, pitch, x]);

  const settle = (_event: unknown, info: PanInfo) => {
    const next = dragIndex(current, { offset: info.offset.x, velocity: info.velocity.x }, pitch, items.length, perView);
    setIndex(next);
    // The row may end where it started: bring it back from wherever the drag left it.
    animate(x, -next * pitch, SPRING);
  };

  const itemBasis = `calc((100% - ${GAP_PX * (perView - 1)}px) / ${perView})`;
  const canGoBack = current > 0;
  const canGoOn = current < lastIndex(items.length, perView);

  return (
    <div className="group/carousel relative" role="region" aria-roledescription="carousel" aria-label={label}>
      <div ref={viewport} className="overflow-hidden">
        <motion.div
          className="flex touch-pan-y"
          style={{ x, gap: GAP_PX }}
          drag={items.length > Math.floor(perView) ? "x" : false}
          dragMomentum={false}
          onPointerDownCapture={() => (dragged.current = false)}
          onDrag={(_event, info) => {
            if (Math.abs(info.offset.x) > CLICK_SLOP_PX) dragged.current = true;
          }}
          onDragEnd={settle}
          onClickCapture={(event) => {
            // A drag that ends over a card must not open it.
            if (!dragged.current) return;
            event.preventDefault();
            event.stopPropagation();
          }}
        >
          {items.map((item, position) => (
            <div key={itemKey(item)} className="shrink-0" style={{ flexBasis: itemBasis, width: itemBasis }}>
              {renderItem(item, position)}
            </div>
          ))}
        </motion.div>
      </div>
      <CarouselButton
        side="previous"
        disabled={!canGoBack}
        onClick={() => setIndex(stepIndex(current, -1, items.length, perView))}
      />
      <CarouselButton
        side="next"
        disabled={!canGoOn}
        onClick={() => setIndex(stepIndex(current, 1, items.length, perView))}
      />
    </div>
  );
}

function CarouselButton({
  side,
  disabled,
  onClick,
}: {
  side: "previous" | "next";
  disabled: boolean;
  onClick: () => void;
}) {
  const Icon = side === "previous" ? ChevronLeft : ChevronRight;
  return (
    <button
      type="button"
      aria-label={side === "previous" ? "Previous" : "Next"}
      disabled={disabled}
      onClick={onClick}
      className={cn(
        "absolute top-1/3 z-10 hidden size-10 -translate-y-1/2 items-center justify-center rounded-full bg-white/90 text-zinc-900 shadow-lg transition-opacity sm:inline-flex dark:bg-zinc-900/90 dark:text-white",
        "opacity-0 group-hover/carousel:opacity-100 focus-visible:opacity-100 disabled:pointer-events-none disabled:!opacity-0",
        side === "previous" ? "-left-4" : "-right-4",
      )}
    >
      <Icon className="size-5" />
    </button>
  );
}
