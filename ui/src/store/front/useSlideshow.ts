import { useEffect, useState } from "react";

export const SLIDE_MS = 6000;
const TICK_MS = 100;

/**
 * The hero's current slide: it advances every 6000 ms of unpaused time and wraps around; `progress` (0…1)
 * is how far the current slide's time has run. Choosing a slide starts its time afresh.
 */
export function useSlideshow(count: number, paused: boolean) {
  const [{ index, elapsed }, setState] = useState({ index: 0, elapsed: 0 });

  useEffect(() => {
    if (paused || count < 2) return;
    const timer = window.setInterval(() => {
      setState(({ index: current, elapsed: spent }) =>
        spent + TICK_MS >= SLIDE_MS
          ? { index: (current + 1) % count, elapsed: 0 }
          : { index: current, elapsed: spent + TICK_MS },
      );
    }, TICK_MS);
    return () => window.clearInterval(timer);
  }, [paused, count]);

  const go = (target: number) => setState({ index: ((target % count) + count) % count, elapsed: 0 });
  return { index, progress: elapsed / SLIDE_MS, go, next: () => go(index + 1), previous: () => go(index - 1) };
}
