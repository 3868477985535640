import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { IDLE_MAINTENANCE, type MaintenanceState } from "./maintenanceState";
import { MaintenanceStatus } from "./MaintenanceStatus";
import type { GameMaintenanceHandle } from "./useGameMaintenance";

function handle(state: Partial<MaintenanceState>, withRepair = true): GameMaintenanceHandle {
  return {
    ...IDLE_MAINTENANCE,
    ...state,
    installed: true,
    verify: vi.fn(),
    uninstall: vi.fn(),
    repair: withRepair ? vi.fn() : undefined,
    dismiss: vi.fn(),
  };
}

describe("MaintenanceStatus", () => {
  it("shows the hashing progress while verifying", () => {
    render(<MaintenanceStatus maintenance={handle({ task: "verifying", hashed: 300, total: 1200 })} />);
    expect(screen.getByText("Verifying files…")).toBeInTheDocument();
    expect(screen.getByRole("progressbar").getAttribute("aria-valuenow")).toBe("25");
  });

  it("lists damaged files, at most five, and repairs on Repair", async () => {
    const missing = ["a.pak", "b.pak", "c.pak", "d.pak"];
    const maintenance = handle({ report: { missing, changed: ["game", "lib.so"], checked: 30 } });
    render(<MaintenanceStatus maintenance={maintenance} />);
    expect(screen.getByText("4 files missing, 2 changed of 30.")).toBeInTheDocument();
    expect(screen.getByText("a.pak (missing)")).toBeInTheDocument();
    expect(screen.getByText("game (changed)")).toBeInTheDocument();
    expect(screen.queryByText("lib.so (changed)")).toBeNull();
    expect(screen.getByText("and 1 more")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Repair" }));
    expect(maintenance.repair).toHaveBeenCalledOnce();
  });

  it("offers no repair when every file is intact", () => {
    render(<MaintenanceStatus maintenance={handle({ report: { missing: [], changed: [], checked: 30 } })} />);
    expect(screen.getByText("All 30 files are intact.")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Repair" })).toBeNull();
  });

  it("shows a refusal as an alert that can be dismissed", async () => {
    const maintenance = handle({ error: "The game is running. Close it before uninstalling." });
    render(<MaintenanceStatus maintenance={maintenance} />);
    expect(screen.getByRole("alert")).toHaveTextContent("The game is running. Close it before uninstalling.");
    await userEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    expect(maintenance.dismiss).toHaveBeenCalledOnce();
  });

  it("shows nothing at rest", () => {
    const { container } = render(<MaintenanceStatus maintenance={handle({})} />);
    expect(container).toBeEmptyDOMElement();
  });
});
