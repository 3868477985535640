import { formatBytes } from "../format/formatters";

/** "downloaded / total" while the total is known; nothing otherwise. */
export function downloadSizes(downloaded: number, total: number): string | null {
  return total > 0 ? `${formatBytes(downloaded)} / ${formatBytes(total)}` : null;
}
