import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useOptimisticToggle } from "./useOptimisticToggle";

function deferred() {
  let settle!: { resolve: () => void; reject: (error: Error) => void };
  const promise = new Promise<void>((resolve, reject) => (settle = { resolve, reject }));
  return { promise, ...settle };
}

describe("optimistic toggle", () => {
  beforeEach(() => vi.useFakeTimers({ now: 10_000 }));
  afterEach(() => vi.useRealTimers());

  it("flips at once, sends one toggle for two clicks within two seconds, and takes a third after", async () => {
    const calls: ReturnType<typeof deferred>[] = [];
    const send = vi.fn(() => {
      const call = deferred();
      calls.push(call);
      return call.promise;
    });
    const { result } = renderHook(() => useOptimisticToggle(false, 4, send, "clock"));

    act(() => void result.current.toggle());
    expect(result.current).toMatchObject({ on: true, count: 5 });
    vi.setSystemTime(11_999);
    act(() => void expect(result.current.toggle()).toBe(false));
    expect(send).toHaveBeenCalledTimes(1);

    await act(async () => calls[0].resolve());
    expect(result.current).toMatchObject({ on: false, count: 4 });
    vi.setSystemTime(12_000);
    act(() => void expect(result.current.toggle()).toBe(true));
    expect(send).toHaveBeenCalledTimes(2);
  });

  it("rolls the shown state back when the toggle fails", async () => {
    const call = deferred();
    const { result } = renderHook(() => useOptimisticToggle(true, 3, () => call.promise, "clock"));
    act(() => void result.current.toggle());
    expect(result.current).toMatchObject({ on: false, count: 2 });
    vi.spyOn(console, "warn").mockImplementation(() => {});
    await act(async () => call.reject(new Error("offline")));
    expect(result.current).toMatchObject({ on: true, count: 3 });
  });

  it("ignores clicks while a call is in flight when guarded that way, whatever the time", async () => {
    const call = deferred();
    const send = vi.fn(() => call.promise);
    const { result } = renderHook(() => useOptimisticToggle(false, 0, send, "inFlight"));
    act(() => void result.current.toggle());
    vi.setSystemTime(60_000);
    act(() => void expect(result.current.toggle()).toBe(false));
    await act(async () => call.resolve());
    act(() => void expect(result.current.toggle()).toBe(true));
    expect(send).toHaveBeenCalledTimes(2);
  });

  it("accepts a signed-out click on its clock but sends nothing", () => {
    const send = vi.fn(() => Promise.resolve());
    const { result } = renderHook(() => useOptimisticToggle(false, 0, send, "clock"));
    act(() => void expect(result.current.toggle(false)).toBe(true));
    act(() => void expect(result.current.toggle(true)).toBe(false));
    expect(send).not.toHaveBeenCalled();
    expect(result.current).toMatchObject({ on: false, count: 0 });
  });
});
