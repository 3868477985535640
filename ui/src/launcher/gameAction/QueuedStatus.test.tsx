import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { IDLE_DOWNLOAD } from "../install/downloadState";
import type { InstallerHandle } from "../install/useInstaller";
import { QueuedStatus } from "./QueuedStatus";

function queued(place: number): InstallerHandle {
  return {
    ...IDLE_DOWNLOAD,
    isActive: false,
    progress: 0,
    queuedPlace: place,
    start: vi.fn(),
    pause: vi.fn(),
    resume: vi.fn(),
    cancel: vi.fn(),
    moveUp: vi.fn(),
    startNow: vi.fn(),
    retryNow: vi.fn(),
  };
}

describe("QueuedStatus", () => {
  it.each([
    [1, false],
    [3, true],
  ])("at place %s can move up: %s", (place, canMoveUp) => {
    render(<QueuedStatus installer={queued(place)} />);
    expect(screen.getByText("Queued")).toBeInTheDocument();
    expect(screen.getByText(`#${place} in queue`)).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Move up" })).toHaveProperty("disabled", !canMoveUp);
  });

  it("sends Move up, Start now and Remove to the queue", async () => {
    const installer = queued(2);
    render(<QueuedStatus compact installer={installer} />);
    await userEvent.click(screen.getByRole("button", { name: "Move up" }));
    await userEvent.click(screen.getByRole("button", { name: "Start now" }));
    await userEvent.click(screen.getByRole("button", { name: "Remove" }));
    expect(installer.moveUp).toHaveBeenCalledOnce();
    expect(installer.startNow).toHaveBeenCalledOnce();
    expect(installer.cancel).toHaveBeenCalledOnce();
  });
});
