// Friends in presence order: "online" and "away" are reported as such, anything else counts as offline.

const RANK: Record<string, number> = { online: 0, away: 1 };
const OFFLINE_RANK = 2;

const rankOf = (status: string) => RANK[status] ?? OFFLINE_RANK;

/** Online friends first, then away, then offline; the backend's order holds within each group. */
export function byPresence<T extends { presenceStatus: string }>(friends: readonly T[]): T[] {
  return [...friends].sort((a, b) => rankOf(a.presenceStatus) - rankOf(b.presenceStatus));
}
