// How long ago a post or comment was made: minutes and hours for the last day, then the date.

const MINUTE_MS = 60_000;
const HOUR_MS = 60 * MINUTE_MS;
const DAY_MS = 24 * HOUR_MS;

function withinADay(time: number, now: number): string | null {
  const elapsed = now - time;
  if (elapsed < MINUTE_MS) return "Just now";
  if (elapsed < HOUR_MS) return `${Math.floor(elapsed / MINUTE_MS)}m`;
  if (elapsed < DAY_MS) return `${Math.floor(elapsed / HOUR_MS)}h`;
  return null;
}

/** "Just now", "<n>m", "<n>h", else the local date. */
export function shortRelativeTime(time: number, now: number = Date.now()): string {
  return withinADay(time, now) ?? new Date(time).toLocaleDateString();
}

/** As the short form, but older moments show the local date and time. */
export function longRelativeTime(time: number, now: number = Date.now()): string {
  return (
    withinADay(time, now) ??
    new Date(time).toLocaleString(undefined, {
      year: "numeric",
      month: "short",
      day: "numeric",
      hour: "2-digit",
      minute: "2-digit",
    })
  );
}
