// A click clock: a click within the quiet time of the last accepted one is ignored.

export const LIKE_QUIET_MS = 2000;

export interface ClickClock {
  lastAccepted: number | null;
}

/** Whether a click at `now` is accepted; an accepted click restarts the clock. */
export function acceptClick(clock: ClickClock, now: number, quietMs = LIKE_QUIET_MS): boolean {
  if (clock.lastAccepted !== null && now - clock.lastAccepted < quietMs) return false;
  clock.lastAccepted = now;
  return true;
}
