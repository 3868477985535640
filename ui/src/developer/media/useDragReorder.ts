import { useRef, useState, type PointerEvent } from "react";
import { moveItem } from "./galleryRules";

const DRAG_THRESHOLD_PX = 6;

/**
 * Reordering by dragging with the pointer: a press turns into a drag after 6 px, the item under the
 * pointer (marked with `data-reorder-index`) becomes the drop place, and the new order shows at once.
 * `onReorder` gets the final order when the pointer is released over a new place.
 */
export function useDragReorder<T>(items: T[], onReorder: (order: T[]) => void) {
  const press = useRef<{ index: number; x: number; y: number } | null>(null);
  const [drag, setDrag] = useState<{ from: number; to: number } | null>(null);
  const shown = drag ? moveItem(items, drag.from, drag.to) : items;

  const indexUnder = (event: PointerEvent) => {
    const element = document.elementFromPoint(event.clientX, event.clientY)?.closest("[data-reorder-index]");
    const index = Number(element?.getAttribute("data-reorder-index"));
    return Number.isInteger(index) ? index : null;
  };

  const itemProps = (index: number) => ({
    "data-reorder-index": index,
    onPointerDown: (event: PointerEvent) => {
      if (event.button !== 0) return;
      press.current = { index, x: event.clientX, y: event.clientY };
    },
  });

  const containerProps = {
    onPointerMove: (event: PointerEvent) => {
      const start = press.current;
      if (!start) return;
      if (!drag && Math.hypot(event.clientX - start.x, event.clientY - start.y) < DRAG_THRESHOLD_PX) return;
      // Items carry their shown position, which is the place the dragged item would take.
      const hovered = indexUnder(event);
      setDrag({ from: start.index, to: hovered ?? drag?.to ?? start.index });
    },
    onPointerUp: () => {
      if (drag && drag.from !== drag.to) onReorder(moveItem(items, drag.from, drag.to));
      press.current = null;
      setDrag(null);
    },
    onPointerLeave: () => {
      press.current = null;
      setDrag(null);
    },
  };

  return { shown, dragging: drag !== null, itemProps, containerProps };
}
