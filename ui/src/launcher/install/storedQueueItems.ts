// The queue as read back from local storage, which anything on the machine may have edited: items
// that are not well-formed downloads are dropped (and reported) instead of breaking the page.
import type { QueueItem } from "./downloadQueue";

const STATUSES = new Set(["active", "queued", "paused"]);
const REQUIRED_TEXTS = ["url", "version", "sha256", "launchPath", "folderName"] as const;
const OPTIONAL_SIZES = ["declaredSize", "installedSize"] as const;

export function storedQueueItems(value: unknown): QueueItem[] {
  if (!Array.isArray(value)) return [];
  const seen = new Set<string>();
  const items: QueueItem[] = [];
  for (const candidate of value) {
    const item = wellFormed(candidate);
    if (item && !seen.has(item.gameId)) {
      seen.add(item.gameId);
      items.push(item);
    } else {
      console.warn("[downloads] Dropped a stored queue entry that is not a download:", candidate);
    }
  }
  return items;
}

function wellFormed(candidate: unknown): QueueItem | null {
  if (!isRecord(candidate) || !isRecord(candidate.request)) return null;
  const { gameId, status, downloaded, total, request } = candidate;
  if (typeof gameId !== "string" || gameId === "" || typeof status !== "string" || !STATUSES.has(status)) return null;
  if (!REQUIRED_TEXTS.every((key) => typeof request[key] === "string")) return null;
  if (!OPTIONAL_SIZES.every((key) => request[key] === undefined || isCount(request[key]))) return null;
  if (request.installRoot !== undefined && typeof request.installRoot !== "string") return null;
  return {
    gameId,
    status: status as QueueItem["status"],
    downloaded: isCount(downloaded) ? downloaded : 0,
    total: isCount(total) ? total : 0,
    request: {
      url: request.url as string,
      version: request.version as string,
      sha256: request.sha256 as string,
      launchPath: request.launchPath as string,
      folderName: request.folderName as string,
      ...(request.installRoot !== undefined ? { installRoot: request.installRoot as string } : {}),
      ...(request.declaredSize !== undefined ? { declaredSize: request.declaredSize as number } : {}),
      ...(request.installedSize !== undefined ? { installedSize: request.installedSize as number } : {}),
    },
  };
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function isCount(value: unknown): value is number {
  return typeof value === "number" && Number.isSafeInteger(value) && value >= 0;
}
