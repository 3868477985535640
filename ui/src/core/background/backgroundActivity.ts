// When the animated background may spend anything: it is decoration, so it only moves while someone
// can be looking at it and nothing more important needs the machine.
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
}

/** "animate": draw at the capped rate; "still": one frame, redrawn only on resize or theme change; "paused": draw nothing. */
export type BackgroundMode = "animate" | "still" | "paused";

export function backgroundMode(signals: BackgroundSignals): BackgroundMode {
  if (!signals.onScreen || !signals.documentVisible) return "paused";
  if (signals.reducedMotion) return "still";
  if (!signals.windowFocused || signals.gameRunning) return "paused";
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
  const intersection =
    typeof IntersectionObserver === "function"
      ? new IntersectionObserver(([entry]) => update({ onScreen: entry?.isIntersecting ?? true }))
      : null;
  intersection?.observe(layer);
  document.addEventListener("visibilitychange", onVisibility);
  window.addEventListener("focus", onFocusChange);
  window.addEventListener("blur", onFocusChange);
  motionQuery?.addEventListener("change", onMotion);
  const stopGames = runningGamesStore.subscribe(() => update({ gameRunning: anyGameRunning() }));

  report();
  return () => {
    intersection?.disconnect();
    document.removeEventListener("visibilitychange", onVisibility);
    window.removeEventListener("focus", onFocusChange);
    window.removeEventListener("blur", onFocusChange);
    motionQuery?.removeEventListener("change", onMotion);
    stopGames();
  };
}
