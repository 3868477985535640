import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { SearchBox } from "./SearchBox";

describe("the search box", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("commits 300 ms after the last keystroke, once", () => {
    const onCommit = vi.fn();
    render(<SearchBox value="" onCommit={onCommit} />);
    const box = screen.getByPlaceholderText("Search games...");
    fireEvent.change(box, { target: { value: "s" } });
    act(() => vi.advanceTimersByTime(299));
    fireEvent.change(box, { target: { value: "st" } });
    act(() => vi.advanceTimersByTime(299));
    expect(onCommit).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(onCommit).toHaveBeenCalledExactlyOnceWith("st");
  });

  it("keeps the typed spaces while the address holds the trimmed text", () => {
    const { rerender } = render(<SearchBox value="" onCommit={() => undefined} />);
    const box = screen.getByPlaceholderText("Search games...");
    fireEvent.change(box, { target: { value: "star " } });
    rerender(<SearchBox value="star" onCommit={() => undefined} />);
    expect(box).toHaveValue("star ");
    rerender(<SearchBox value="moon" onCommit={() => undefined} />);
    expect(box).toHaveValue("moon");
  });
});
