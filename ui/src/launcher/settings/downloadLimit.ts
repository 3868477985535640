// The download limit as the user types it (megabytes per second) and as the host takes it (bytes).

const BYTES_PER_MEGABYTE = 1_000_000;
/** Slower than this a download of any size barely moves; faster is no limit on any real line. */
export const MIN_LIMIT_MBPS = 0.1;
export const MAX_LIMIT_MBPS = 10_000;

export type ParsedLimit = { ok: true; megabytesPerSecond: number } | { ok: false; error: string };

export function parseDownloadLimit(text: string): ParsedLimit {
  const trimmed = text.trim().replace(",", ".");
  if (!/^\d+(\.\d+)?$|^\.\d+$/.test(trimmed)) return { ok: false, error: "Enter a number of MB/s, such as 5 or 2.5." };
  const value = Number(trimmed);
  if (value < MIN_LIMIT_MBPS || value > MAX_LIMIT_MBPS) {
    return { ok: false, error: `Enter a limit between ${MIN_LIMIT_MBPS} and ${MAX_LIMIT_MBPS} MB/s.` };
  }
  return { ok: true, megabytesPerSecond: value };
}

/** The argument of `set_download_limit`: whole bytes per second, or null for no limit. */
export function limitInBytesPerSecond(megabytesPerSecond: number | null): number | null {
  return megabytesPerSecond === null ? null : Math.round(megabytesPerSecond * BYTES_PER_MEGABYTE);
}
