import { useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from "react";

const MOVE_SLOP_PX = 5;
const TOUCH_HOLD_MS = 200;
const INDEX_ATTRIBUTE = "data-reorder-index";

interface Gesture {
  from: number;
  x: number;
  y: number;
  active: boolean;
  holdTimer?: ReturnType<typeof setTimeout>;
  stop: () => void;
}

/**
 * Reordering by dragging: a mouse or pen drag starts after 5 px of travel, a touch drag after holding
 * 200 ms without moving more than 5 px. Dropping over another item moves the dragged one there.
 */
export function useDragReorder(onMove: (from: number, to: number) => void) {
  const [dragging, setDragging] = useState<number | null>(null);
  const gesture = useRef<Gesture | null>(null);
  const latestOnMove = useRef(onMove);
  latestOnMove.current = onMove;

  useEffect(() => () => gesture.current?.stop(), []);

  const itemProps = (index: number) => ({
    [INDEX_ATTRIBUTE]: index,
    onPointerDown: (event: ReactPointerEvent) => {
      if (event.button !== 0) return;
      gesture.current?.stop();
      const touch = event.pointerType === "touch";
      const activate = () => {
        if (!gesture.current) return;
        gesture.current.active = true;
        setDragging(index);
      };
      const move = (moveEvent: PointerEvent) => {
        const current = gesture.current;
        if (!current) return;
        const travel = Math.hypot(moveEvent.clientX - current.x, moveEvent.clientY - current.y);
        if (current.active) moveEvent.preventDefault();
        else if (touch && travel > MOVE_SLOP_PX) current.stop();
        else if (!touch && travel > MOVE_SLOP_PX) activate();
      };
      const up = (upEvent: PointerEvent) => {
        const current = gesture.current;
        current?.stop();
        if (!current?.active) return;
        const target = document
          .elementFromPoint(upEvent.clientX, upEvent.clientY)
          ?.closest(`[${INDEX_ATTRIBUTE}]`)
          ?.getAttribute(INDEX_ATTRIBUTE);
        if (target != null) latestOnMove.current(current.from, Number(target));
      };
      const stop = () => {
        clearTimeout(gesture.current?.holdTimer);
        window.removeEventListener("pointermove", move);
        window.removeEventListener("pointerup", up);
        window.removeEventListener("pointercancel", stop);
        gesture.current = null;
        setDragging(null);
      };
      gesture.current = { from: index, x: event.clientX, y: event.clientY, active: false, stop };
      if (touch) gesture.current.holdTimer = setTimeout(activate, TOUCH_HOLD_MS);
      window.addEventListener("pointermove", move, { passive: false });
      window.addEventListener("pointerup", up);
      window.addEventListener("pointercancel", stop);
    },
  });

  return { dragging, itemProps };
}
