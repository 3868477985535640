import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { downloadProgress, isDownloadActive, type DownloadState } from "../../install/downloadState";
import type { InstallerHandle } from "../../install/useInstaller";
import { DownloadPanel } from "./DownloadPanel";

function handle(state: DownloadState): InstallerHandle {
  return {
    ...state,
    isActive: isDownloadActive(state),
    progress: downloadProgress(state),
    start: vi.fn(),
    pause: vi.fn(),
    resume: vi.fn(),
    cancel: vi.fn(),
    queuedPlace: null,
    moveUp: vi.fn(),
    startNow: vi.fn(),
    retryNow: vi.fn(),
  };
}

afterEach(() => vi.useRealTimers());

const bar = () => Number(screen.getByRole("progressbar").getAttribute("aria-valuenow"));

describe("DownloadPanel", () => {
  it.each<[DownloadState, string, string | null, number, string[]]>([
    [{ phase: "downloading", downloaded: 512 * 1024, total: 2 * 1024 * 1024, error: null }, "Downloading", "512.0 KB / 2.0 MB", 25, ["Pause", "Cancel"]],
    [{ phase: "paused", downloaded: 1024 * 1024, total: 2 * 1024 * 1024, error: null }, "Paused", "1.0 MB / 2.0 MB", 50, ["Resume", "Cancel"]],
    // Unknown total: no sizes and an empty bar.
    [{ phase: "downloading", downloaded: 4096, total: 0, error: null }, "Downloading", null, 0, ["Pause", "Cancel"]],
    [{ phase: "verifying", downloaded: 100, total: 100, error: null }, "Verifying…", null, 100, []],
    [{ phase: "extracting", downloaded: 100, total: 100, error: null }, "Installing…", null, 100, []],
    // More bytes than announced never overfills the bar.
    [{ phase: "downloading", downloaded: 300, total: 200, error: null }, "Downloading", "300 B / 200 B", 100, ["Pause", "Cancel"]],
  ])("%o shows %s", (state, status, sizes, percent, buttons) => {
    render(<DownloadPanel installer={handle(state)} />);
    expect(screen.getByText(status)).toBeInTheDocument();
    if (sizes === null) expect(screen.queryByText(/ \/ /)).toBeNull();
    else expect(screen.getByText(sizes)).toBeInTheDocument();
    expect(bar()).toBe(percent);
    expect(screen.queryAllByRole("button").map((button) => button.textContent)).toEqual(buttons);
  });

  it("sends Pause, Resume and Cancel to the installer", async () => {
    const downloading = handle({ phase: "downloading", downloaded: 1, total: 2, error: null });
    const { unmount } = render(<DownloadPanel installer={downloading} />);
    await userEvent.click(screen.getByRole("button", { name: "Pause" }));
    await userEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(downloading.pause).toHaveBeenCalledOnce();
    expect(downloading.cancel).toHaveBeenCalledOnce();
    unmount();
    const paused = handle({ phase: "paused", downloaded: 1, total: 2, error: null });
    render(<DownloadPanel installer={paused} />);
    await userEvent.click(screen.getByRole("button", { name: "Resume" }));
    expect(paused.resume).toHaveBeenCalledOnce();
  });

  it("counts down while the host waits to retry, with Retry now", async () => {
    vi.useFakeTimers({ now: 1_000_000, toFake: ["Date", "setInterval", "clearInterval"] });
    const waiting = handle({ phase: "downloading", downloaded: 10, total: 100, error: null, retryAt: 1_000_000 + 5_000 });
    const { rerender } = render(<DownloadPanel installer={waiting} />);
    expect(screen.getByText("Retrying in 5 s")).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(2_000));
    expect(screen.getByText("Retrying in 3 s")).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(10_000));
    expect(screen.getByText("Retrying in 0 s")).toBeInTheDocument();
    vi.useRealTimers();
    await userEvent.click(screen.getByRole("button", { name: "Retry now" }));
    expect(waiting.retryNow).toHaveBeenCalledOnce();

    // The next progress message without a wait clears the countdown.
    rerender(<DownloadPanel installer={handle({ phase: "downloading", downloaded: 20, total: 100, error: null })} />);
    expect(screen.queryByText(/Retrying in/)).toBeNull();
    expect(screen.queryByRole("button", { name: "Retry now" })).toBeNull();
  });
});
