// What the player last asked of an installed game (verify, uninstall) and how it went.

export interface VerifyReport {
  /** Relative paths, with "/". */
  missing: string[];
  changed: string[];
  /** How many recorded files were checked. */
  checked: number;
}

export interface MaintenanceState {
  task: "verifying" | "uninstalling" | null;
  /** Bytes hashed so far and in all, while verifying. */
  hashed: number;
  total: number;
  report: VerifyReport | null;
  notice: string | null;
  error: string | null;
}

export const IDLE_MAINTENANCE: MaintenanceState = { task: null, hashed: 0, total: 0, report: null, notice: null, error: null };

export function reportIsClean(report: VerifyReport): boolean {
  return report.missing.length === 0 && report.changed.length === 0;
}

/** "3 files missing, 1 changed" / "All 120 files are intact." */
export function reportSummary(report: VerifyReport): string {
  if (reportIsClean(report)) return report.checked === 1 ? "The game's one file is intact." : `All ${report.checked} files are intact.`;
  const parts: string[] = [];
  if (report.missing.length > 0) parts.push(`${report.missing.length} ${plural(report.missing.length, "file")} missing`);
  if (report.changed.length > 0) parts.push(`${report.changed.length} changed`);
  return `${parts.join(", ")} of ${report.checked}.`;
}

function plural(count: number, word: string): string {
  return count === 1 ? word : `${word}s`;
}

/** The install root a game folder "<root>/games/<slug>" was installed under, or null for another layout. */
export function installRootOf(installPath: string, slug: string): string | null {
  const trimmed = installPath.replace(/[\\/]+$/, "");
  for (const separator of ["/", "\\"]) {
    const suffix = `${separator}games${separator}${slug}`;
    if (trimmed.endsWith(suffix) && trimmed.length > suffix.length) return trimmed.slice(0, -suffix.length);
  }
  return null;
}
