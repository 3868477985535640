// When the animated background may spend anything: it is decoration, so it only moves while someone
// is using the page and nothing more important needs the machine. On software GL each frame is a
// repaint of the whole window on the processor, a quarter of a core at 12 frames a second.
import { useEffect, useState } from "react";
import { runningGamesStore } from "../../launcher/play/runningGamesStore";

export interface BackgroundSignals {
  /** The layer intersects the viewport. */
  onScreen: boolean;
  /** The document is not hidden (a minimised window hides it too). */
  documentVisible: boolean;
  /** The window holds the keyboard focus. */
  windowFocused: boolean;
  /** A game started from this page is running. */
  gameRunning: boolean;
  /** The user asked for less motion. */
  reducedMotion: boolean;
  /** Someone used the page (pointer, keys, wheel, touch) within the last IDLE_AFTER_MS. */
  userActive: boolean;
}

/** A page left alone this long stops animating until the next input: at rest it costs nothing. */
export const IDLE_AFTER_MS = 10_000;
const INPUT_EVENTS = ["pointermove", "pointerdown", "keydown", "wheel", "touchstart"] as const;

/** "animate": draw at the capped rate; "still": one frame, redrawn only on resize or theme change; "paused": draw nothing. */
export type BackgroundMode = "animate" | "still" | "paused";

export function backgroundMode(signals: BackgroundSignals): BackgroundMode {
  if (!signals.onScreen || !signals.documentVisible) return "paused";
  if (signals.reducedMotion) return "still";
  if (!signals.windowFocused || signals.gameRunning || !signals.userActive) return "paused";
  return "animate";
}

const REDUCED_MOTION_QUERY = "(prefers-reduced-motion: reduce)";

/**
 * Follows every signal of `layer` and reports the mode at once and on each change; answers the
 * function that stops following.
 */
export function watchBackgroundMode(layer: Element, onMode: (mode: BackgroundMode) => void): () => void {
  const motionQuery = typeof window.matchMedia === "function" ? window.matchMedia(REDUCED_MOTION_QUERY) : null;
  const anyGameRunning = () => Object.keys(runningGamesStore.getState().running).length > 0;
  const signals: BackgroundSignals = {
    onScreen: true,
    documentVisible: document.visibilityState !== "hidden",
    windowFocused: document.hasFocus(),
    gameRunning: anyGameRunning(),
    reducedMotion: motionQuery?.matches ?? false,
    userActive: true,
  };
  let reported: BackgroundMode | null = null;
  const report = () => {
    const mode = backgroundMode(signals);
    if (mode === reported) return;
    reported = mode;
    onMode(mode);
  };
  const update = (changes: Partial<BackgroundSignals>) => {
    Object.assign(signals, changes);
    report();
  };

  const onVisibility = () => update({ documentVisible: document.visibilityState !== "hidden" });
  // A blur also fires when the focus moves into one of the page's own frames; hasFocus still holds then.
  const onFocusChange = () => update({ windowFocused: document.hasFocus() });
  const onMotion = () => update({ reducedMotion: motionQuery?.matches ?? false });
  // One timer for the idle check, re-armed for what is left of the wait, rather than one per input.
  let lastInput = performance.now();
  let idleTimer = 0;
  const checkIdle = () => {
    const left = lastInput + IDLE_AFTER_MS - performance.now();
    if (left > 0) idleTimer = window.setTimeout(checkIdle, left);
    else {
      idleTimer = 0;
      update({ userActive: false });
    }
  };
  const onInput = () => {
    lastInput = performance.now();
    if (!idleTimer) idleTimer = window.setTimeout(checkIdle, IDLE_AFTER_MS);
    if (!signals.userActive) update({ userActive: true });
  };
  const intersection =
    typeof IntersectionObserver === "function"
      ? new IntersectionObserver(([entry]) => update({ onScreen: entry?.isIntersecting ?? true }))
      : null;
  intersection?.observe(layer);
  document.addEventListener("visibilitychange", onVisibility);
  window.addEventListener("focus", onFocusChange);
  window.addEventListener("blur", onFocusChange);
  motionQuery?.addEventListener("change", onMotion);
  for (const type of INPUT_EVENTS) window.addEventListener(type, onInput, { capture: true, passive: true });
  idleTimer = window.setTimeout(checkIdle, IDLE_AFTER_MS);
  const stopGames = runningGamesStore.subscribe(() => update({ gameRunning: anyGameRunning() }));

  report();
  return () => {
    intersection?.disconnect();
    document.removeEventListener("visibilitychange", onVisibility);
    window.removeEventListener("focus", onFocusChange);
    window.removeEventListener("blur", onFocusChange);
    motionQuery?.removeEventListener("change", onMotion);
    for (const type of INPUT_EVENTS) window.removeEventListener(type, onInput, { capture: true });
    window.clearTimeout(idleTimer);
    stopGames();
  };
}

/** Whether the page's other moving decoration (the store's slideshow) may move now: by the background's rule. */
export function useDecorationMoving(): boolean {
  const [moving, setMoving] = useState(true);
  useEffect(() => watchBackgroundMode(document.documentElement, (mode) => setMoving(mode === "animate")), []);
  return moving;
}
