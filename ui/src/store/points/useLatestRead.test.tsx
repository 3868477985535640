import { act, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { deferred } from "../../launcher/testing/fakeHost";
import { useLatestRead } from "./useLatestRead";

describe("reads with sequence numbers", () => {
  it("applies only the newest read's answer, and only it ends the loading", async () => {
    const reads = { "page 1": deferred<string>(), "page 2": deferred<string>() };
    const { result, rerender } = renderHook(({ key }: { key: keyof typeof reads }) => useLatestRead(() => reads[key].promise, key, "none"), {
      initialProps: { key: "page 1" },
    });
    rerender({ key: "page 2" });

    await act(async () => reads["page 1"].resolve("stale"));
    expect(result.current).toEqual({ value: "none", isLoading: true });

    await act(async () => reads["page 2"].resolve("fresh"));
    expect(result.current).toEqual({ value: "fresh", isLoading: false });
  });

  it("drops an answer that arrives after unmount", async () => {
    const read = deferred<string>();
    const { result, unmount } = renderHook(() => useLatestRead(() => read.promise, "only", "none"));
    unmount();
    await act(async () => read.resolve("late"));
    expect(result.current.value).toBe("none");
  });
});
