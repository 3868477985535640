import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useLinkPreview } from "./useLinkPreview";

const fetchOgData = vi.hoisted(() => vi.fn());

vi.mock("convex/react", async (importOriginal) => ({
  ...(await importOriginal<typeof import("convex/react")>()),
  useAction: () => fetchOgData,
}));

const preview = (url: string) => ({ url, title: `Title of ${url}` });

describe("composer link preview", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    fetchOgData.mockReset();
    fetchOgData.mockImplementation(async ({ url }: { url: string }) => preview(url));
  });
  afterEach(() => vi.useRealTimers());

  const settle = () => act(async () => void (await vi.advanceTimersByTimeAsync(600)));

  it("looks up only the newest text's first link, 600 ms after the last edit", async () => {
    const { result, rerender } = renderHook(({ text }) => useLinkPreview(text), { initialProps: { text: "see https://one.test" } });
    await act(async () => void (await vi.advanceTimersByTimeAsync(599)));
    rerender({ text: "see https://two.test" });
    await settle();
    expect(fetchOgData.mock.calls).toEqual([[{ url: "https://two.test" }]]);
    expect(result.current.preview).toEqual(preview("https://two.test"));

    rerender({ text: "see https://two.test again" });
    await settle();
    expect(fetchOgData).toHaveBeenCalledTimes(1);

    rerender({ text: "no link now" });
    await settle();
    expect(result.current.preview).toBeNull();
  });

  it("keeps a dismissed link away until the text holds a different first link", async () => {
    const { result, rerender } = renderHook(({ text }) => useLinkPreview(text), { initialProps: { text: "https://one.test" } });
    await settle();
    act(() => result.current.dismiss());
    rerender({ text: "https://one.test edited" });
    await settle();
    expect(result.current.preview).toBeNull();
    expect(fetchOgData).toHaveBeenCalledTimes(1);

    rerender({ text: "https://other.test" });
    await settle();
    expect(result.current.preview).toEqual(preview("https://other.test"));
  });

  it("shows no preview when the lookup fails", async () => {
    fetchOgData.mockRejectedValue(new Error("refused"));
    const { result } = renderHook(() => useLinkPreview("https://down.test"));
    await settle();
    expect(result.current.preview).toBeNull();
  });
});
