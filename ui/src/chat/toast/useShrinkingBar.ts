import { useEffect, useRef } from "react";

/**
 * Runs the toast's countdown bar from full to empty over `durationMs`, paused while `held`; a new
 * `round` starts it full again.
 */
export function useShrinkingBar(durationMs: number, held: boolean, round: number) {
  const barRef = useRef<HTMLDivElement>(null);
  const animation = useRef<Animation | null>(null);

  useEffect(() => {
    const bar = barRef.current;
    if (!bar || typeof bar.animate !== "function") return;
    const running = bar.animate([{ transform: "scaleX(1)" }, { transform: "scaleX(0)" }], { duration: durationMs, fill: "forwards" });
    animation.current = running;
    return () => running.cancel();
  }, [durationMs, round]);

  useEffect(() => {
    if (held) animation.current?.pause();
    else animation.current?.play();
  }, [held]);

  return barRef;
}
