// The order downloads run in: at most `limit` run at once, the rest wait their turn. Pure: the runner
// (downloadQueueRunner.ts) turns the differences between two states into host commands.
import type { DownloadRequest } from "./downloadRequest";

export const MIN_PARALLEL_DOWNLOADS = 1;
export const MAX_PARALLEL_DOWNLOADS = 3;

/** "active": should be running now; "queued": waits for a free place; "paused": stopped by the user. */
export type QueueStatus = "active" | "queued" | "paused";

export interface QueueItem {
  gameId: string;
  request: DownloadRequest;
  status: QueueStatus;
  /** Progress when the download was paused, shown again after a restart. */
  downloaded: number;
  total: number;
}

export interface QueueState {
  /** In queue order: earlier items start first. */
  items: QueueItem[];
  limit: number;
}

export type QueueEvent =
  | { type: "enqueue"; gameId: string; request: DownloadRequest }
  | { type: "moveUp"; gameId: string }
  | { type: "startNow"; gameId: string }
  | { type: "resume"; gameId: string }
  | { type: "remove"; gameId: string }
  /** The job stopped after a pause; `downloaded` and `total` are its progress then. */
  | { type: "paused"; gameId: string; downloaded: number; total: number }
  /** The job ended: installed, cancelled or failed. */
  | { type: "ended"; gameId: string }
  | { type: "setLimit"; limit: number }
  /** The program started again: nothing of the last run is still running. */
  | { type: "restored" };

export const EMPTY_QUEUE: QueueState = { items: [], limit: MIN_PARALLEL_DOWNLOADS };

export function clampParallelDownloads(limit: number): number {
  if (!Number.isFinite(limit)) return MIN_PARALLEL_DOWNLOADS;
  return Math.min(MAX_PARALLEL_DOWNLOADS, Math.max(MIN_PARALLEL_DOWNLOADS, Math.trunc(limit)));
}

export function nextQueueState(state: QueueState, event: QueueEvent): QueueState {
  return fillFreePlaces(applyEvent(state, event));
}

function applyEvent(state: QueueState, event: QueueEvent): QueueState {
  const { items } = state;
  switch (event.type) {
    case "enqueue": {
      const existing = items.find((item) => item.gameId === event.gameId);
      if (existing?.status === "active" || existing?.status === "queued") return state;
      const waiting: QueueItem = { gameId: event.gameId, request: event.request, status: "queued", downloaded: 0, total: 0 };
      // A paused download started again keeps its place and its progress.
      if (existing) return withItem(state, { ...existing, request: event.request, status: "queued" });
      return { ...state, items: [...items, waiting] };
    }
    case "moveUp":
      return moveUp(state, event.gameId);
    case "startNow":
      return startNow(state, event.gameId);
    case "resume": {
      const item = items.find((candidate) => candidate.gameId === event.gameId);
      return item?.status === "paused" ? withItem(state, { ...item, status: "queued" }) : state;
    }
    case "remove":
    case "ended":
      return { ...state, items: items.filter((item) => item.gameId !== event.gameId) };
    case "paused": {
      const item = items.find((candidate) => candidate.gameId === event.gameId);
      // A download moved back to the queue by "Start now" elsewhere keeps waiting there.
      if (item?.status !== "active") return state;
      return withItem(state, { ...item, status: "paused", downloaded: event.downloaded, total: event.total });
    }
    case "setLimit":
      // A lower limit lets running downloads finish; it applies as places free up.
      return { ...state, limit: clampParallelDownloads(event.limit) };
    case "restored": {
      // Downloads cut off by the end of the program go first, in their order, then the waiting ones.
      const interrupted = items.filter((item) => item.status === "active").map((item) => ({ ...item, status: "queued" as const }));
      return { ...state, items: [...interrupted, ...items.filter((item) => item.status !== "active")] };
    }
  }
}

function withItem(state: QueueState, changed: QueueItem): QueueState {
  return { ...state, items: state.items.map((item) => (item.gameId === changed.gameId ? changed : item)) };
}

/** Swaps a waiting download with the waiting one before it. */
function moveUp(state: QueueState, gameId: string): QueueState {
  const waiting = state.items.filter((item) => item.status === "queued");
  const place = waiting.findIndex((item) => item.gameId === gameId);
  if (place <= 0) return state;
  const before = waiting[place - 1];
  const items = state.items.map((item) =>
    item.gameId === gameId ? before : item.gameId === before.gameId ? waiting[place] : item,
  );
  return { ...state, items };
}

/**
 * Runs a waiting or paused download at once. When every place is taken, the download started last
 * goes back to the front of the queue (the runner pauses it; it resumes from its partial file).
 */
function startNow(state: QueueState, gameId: string): QueueState {
  const item = state.items.find((candidate) => candidate.gameId === gameId);
  if (!item || item.status === "active") return state;
  const others = state.items.filter((candidate) => candidate.gameId !== gameId);
  const running = others.filter((candidate) => candidate.status === "active");
  const started = { ...item, status: "active" as const };
  if (running.length < state.limit) return { ...state, items: [started, ...others] };
  const displaced = running[running.length - 1];
  const rest = others.filter((candidate) => candidate.gameId !== displaced.gameId);
  return { ...state, items: [started, { ...displaced, status: "queued" }, ...rest] };
}

/** Starts waiting downloads, in order, while fewer than `limit` run. */
function fillFreePlaces(state: QueueState): QueueState {
  let free = state.limit - state.items.filter((item) => item.status === "active").length;
  if (free <= 0) return state;
  const items = state.items.map((item) => {
    if (free > 0 && item.status === "queued") {
      free -= 1;
      return { ...item, status: "active" as const };
    }
    return item;
  });
  return { ...state, items };
}

/** The 1-based place of a waiting download among the waiting ones, or null. */
export function queuePlace(items: readonly QueueItem[], gameId: string): number | null {
  const waiting = items.filter((item) => item.status === "queued");
  const place = waiting.findIndex((item) => item.gameId === gameId);
  return place < 0 ? null : place + 1;
}
