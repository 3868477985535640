import { useEffect, useRef, type RefObject } from "react";

/** While `active`, calls `onPress` with the target of every pointer press outside `ref`'s element. */
export function usePressOutside(ref: RefObject<HTMLElement | null>, active: boolean, onPress: (target: Element) => void) {
  const latest = useRef(onPress);
  latest.current = onPress;

  useEffect(() => {
    if (!active) return;
    const onPointerDown = (event: PointerEvent) => {
      const target = event.target;
      if (target instanceof Element && !ref.current?.contains(target)) latest.current(target);
    };
    document.addEventListener("pointerdown", onPointerDown);
    return () => document.removeEventListener("pointerdown", onPointerDown);
  }, [ref, active]);
}
