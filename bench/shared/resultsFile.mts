// bench/RESULTS.md holds one section per benchmark, each under its own "## " heading.
import { existsSync, readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const RESULTS_FILE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../RESULTS.md");

/** The results file's text with `section` in place of the section under the same heading, or appended. */
export function resultsWithSection(section: string): string {
  const existing = existsSync(RESULTS_FILE) ? readFileSync(RESULTS_FILE, "utf8") : "# Benchmark results\n";
  const heading = section.split("\n")[0];
  const start = existing.indexOf(heading);
  if (start < 0) return existing.replace(/\n*$/, "\n\n") + section;
  const next = existing.indexOf("\n## ", start + heading.length);
  return existing.slice(0, start) + section + (next < 0 ? "" : existing.slice(next + 1));
}
