/** Earned achievements as a rounded percentage of the total; null when the game has none. */
export function achievementShare(earned: number, total: number): number | null {
  return total > 0 ? Math.round((earned / total) * 100) : null;
}
