import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { runningGamesStore } from "../../launcher/play/runningGamesStore";
import { backgroundMode, IDLE_AFTER_MS, useDecorationMoving, watchBackgroundMode, type BackgroundMode, type BackgroundSignals } from "./backgroundActivity";

const watched: BackgroundSignals = {
  onScreen: true,
  documentVisible: true,
  windowFocused: true,
  gameRunning: false,
  reducedMotion: false,
  userActive: true,
};

describe("backgroundMode", () => {
  it.each<[string, Partial<BackgroundSignals>, BackgroundMode]>([
    ["shown, focused, nothing running", {}, "animate"],
    ["scrolled off screen", { onScreen: false }, "paused"],
    ["document hidden or window minimised", { documentVisible: false }, "paused"],
    ["window without focus", { windowFocused: false }, "paused"],
    ["a game running", { gameRunning: true }, "paused"],
    ["left alone", { userActive: false }, "paused"],
    ["less motion asked for", { reducedMotion: true }, "still"],
    ["less motion, window without focus", { reducedMotion: true, windowFocused: false }, "still"],
    ["less motion, document hidden", { reducedMotion: true, documentVisible: false }, "paused"],
  ])("%s", (_name, changes, mode) => {
    expect(backgroundMode({ ...watched, ...changes })).toBe(mode);
  });
});

describe("watchBackgroundMode", () => {
  afterEach(() => {
    runningGamesStore.setState({ running: {} });
    vi.unstubAllGlobals();
  });

  function watch() {
    const modes: BackgroundMode[] = [];
    const stop = watchBackgroundMode(document.body, (mode) => modes.push(mode));
    return { modes, stop };
  }

  it("pauses on blur and while a game runs, and resumes after both", () => {
    const focus = vi.spyOn(document, "hasFocus").mockReturnValue(true);
    const { modes, stop } = watch();
    expect(modes).toEqual(["animate"]);

    focus.mockReturnValue(false);
    window.dispatchEvent(new Event("blur"));
    focus.mockReturnValue(true);
    window.dispatchEvent(new Event("focus"));
    runningGamesStore.getState().setPhase("g1", "launching");
    runningGamesStore.getState().setPhase("g1", "running");
    runningGamesStore.getState().clear("g1");
    expect(modes).toEqual(["animate", "paused", "animate", "paused", "animate"]);

    stop();
    runningGamesStore.getState().setPhase("g2", "running");
    expect(modes).toHaveLength(5);
  });

  it("keeps animating when the focus moves into one of the page's frames", () => {
    vi.spyOn(document, "hasFocus").mockReturnValue(true);
    const { modes, stop } = watch();
    window.dispatchEvent(new Event("blur"));
    expect(modes).toEqual(["animate"]);
    stop();
  });

  it("pauses while the document is hidden", () => {
    vi.spyOn(document, "hasFocus").mockReturnValue(true);
    const visibility = vi.spyOn(document, "visibilityState", "get").mockReturnValue("hidden");
    const { modes, stop } = watch();
    visibility.mockReturnValue("visible");
    document.dispatchEvent(new Event("visibilitychange"));
    expect(modes).toEqual(["paused", "animate"]);
    stop();
  });

  it("stops once the page is left alone and starts again on the next input", () => {
    vi.useFakeTimers();
    try {
      vi.spyOn(document, "hasFocus").mockReturnValue(true);
      const { modes, stop } = watch();
      vi.advanceTimersByTime(IDLE_AFTER_MS / 2);
      window.dispatchEvent(new Event("pointermove"));
      vi.advanceTimersByTime(IDLE_AFTER_MS - 1);
      expect(modes).toEqual(["animate"]);
      vi.advanceTimersByTime(1);
      expect(modes).toEqual(["animate", "paused"]);
      window.dispatchEvent(new Event("keydown"));
      expect(modes).toEqual(["animate", "paused", "animate"]);
      stop();
      vi.advanceTimersByTime(IDLE_AFTER_MS);
      expect(modes).toHaveLength(3);
    } finally {
      vi.useRealTimers();
    }
  });

  it("shows a still frame while less motion is asked for", () => {
    vi.spyOn(document, "hasFocus").mockReturnValue(true);
    const listeners: (() => void)[] = [];
    const query = {
      matches: true,
      addEventListener: (_type: string, listener: () => void) => listeners.push(listener),
      removeEventListener: vi.fn(),
    };
    vi.stubGlobal("matchMedia", (text: string) => {
      expect(text).toBe("(prefers-reduced-motion: reduce)");
      return query;
    });
    const { modes, stop } = watch();
    query.matches = false;
    listeners.forEach((listener) => listener());
    expect(modes).toEqual(["still", "animate"]);
    stop();
    expect(query.removeEventListener).toHaveBeenCalled();
  });
});

describe("useDecorationMoving", () => {
  afterEach(() => runningGamesStore.setState({ running: {} }));

  it("follows the background's rule", () => {
    vi.spyOn(document, "hasFocus").mockReturnValue(true);
    const { result, unmount } = renderHook(() => useDecorationMoving());
    expect(result.current).toBe(true);
    act(() => runningGamesStore.getState().setPhase("g1", "running"));
    expect(result.current).toBe(false);
    act(() => runningGamesStore.getState().clear("g1"));
    expect(result.current).toBe(true);
    unmount();
  });
});
