// @vitest-environment node
import { describe, expect, it } from "vitest";
import { installRootOf, reportSummary } from "./maintenanceState";

describe("installRootOf", () => {
  it.each([
    ["/home/player/Games/games/starfall-drift", "/home/player/Games"],
    ["/home/player/Games/games/starfall-drift/", "/home/player/Games"],
    ["C:\\Games\\games\\starfall-drift", "C:\\Games"],
    // Another layout, or another game's folder: the caller falls back to the default root.
    ["/home/player/starfall-drift", null],
    ["/home/player/Games/games/starfall-drift-2", null],
    ["/games/starfall-drift", null],
  ])("%s → %s", (installPath, root) => {
    expect(installRootOf(installPath, "starfall-drift")).toBe(root);
  });
});

describe("reportSummary", () => {
  it.each([
    [{ missing: [], changed: [], checked: 120 }, "All 120 files are intact."],
    [{ missing: [], changed: [], checked: 1 }, "The game's one file is intact."],
    [{ missing: ["a", "b", "c"], changed: ["d"], checked: 40 }, "3 files missing, 1 changed of 40."],
    [{ missing: ["a"], changed: [], checked: 40 }, "1 file missing of 40."],
    [{ missing: [], changed: ["d", "e"], checked: 40 }, "2 changed of 40."],
  ])("%o", (report, text) => {
    expect(reportSummary(report)).toBe(text);
  });
});
