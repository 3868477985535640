import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { SLIDE_MS, useSlideshow } from "./useSlideshow";

describe("the hero slideshow's timing", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("advances every 6000 ms and wraps around", () => {
    const { result } = renderHook(() => useSlideshow(3, false));
    act(() => vi.advanceTimersByTime(SLIDE_MS / 2));
    expect(result.current.index).toBe(0);
    expect(result.current.progress).toBeCloseTo(0.5);
    act(() => vi.advanceTimersByTime(SLIDE_MS / 2));
    expect(result.current).toMatchObject({ index: 1, progress: 0 });
    act(() => vi.advanceTimersByTime(2 * SLIDE_MS));
    expect(result.current.index).toBe(0);
  });

  it("stands still while paused and goes on from where it stopped", () => {
    const { result, rerender } = renderHook(({ paused }) => useSlideshow(3, paused), {
      initialProps: { paused: false },
    });
    act(() => vi.advanceTimersByTime(4000));
    rerender({ paused: true });
    act(() => vi.advanceTimersByTime(60_000));
    expect(result.current.index).toBe(0);
    rerender({ paused: false });
    act(() => vi.advanceTimersByTime(2000));
    expect(result.current.index).toBe(1);
  });

  it("previous and next wrap; choosing a slide starts its time afresh", () => {
    const { result } = renderHook(() => useSlideshow(3, false));
    act(() => result.current.previous());
    expect(result.current.index).toBe(2);
    act(() => result.current.next());
    expect(result.current.index).toBe(0);
    act(() => vi.advanceTimersByTime(5000));
    act(() => result.current.go(1));
    act(() => vi.advanceTimersByTime(5000));
    expect(result.current.index).toBe(1);
  });
});
