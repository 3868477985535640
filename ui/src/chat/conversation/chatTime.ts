import { format, isSameDay, subDays } from "date-fns";

const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

/** The time of a list's last message: "now", "5m", "3h", "2d", else month and day. */
export function formatShortTime(at: number, now = Date.now()): string {
  const age = now - at;
  if (age < MINUTE) return "now";
  if (age < HOUR) return `${Math.floor(age / MINUTE)}m`;
  if (age < DAY) return `${Math.floor(age / HOUR)}h`;
  if (age < 7 * DAY) return `${Math.floor(age / DAY)}d`;
  return format(at, "MMM d");
}

/** The time under a message: "just now", "5m ago", else the 24-hour clock time. */
export function formatMessageTime(at: number, now = Date.now()): string {
  const age = now - at;
  if (age < MINUTE) return "just now";
  if (age < HOUR) return `${Math.floor(age / MINUTE)}m ago`;
  return format(at, "HH:mm");
}

/** The separator above a new local calendar day. */
export function dayLabel(at: number, now = Date.now()): string {
  if (isSameDay(at, now)) return "Today";
  if (isSameDay(at, subDays(now, 1))) return "Yesterday";
  return format(at, "EEE, MMM d");
}

/** Whether a separator goes before `message`, given the one shown above it. */
export function startsNewDay(at: number, previousAt: number | undefined): boolean {
  return previousAt === undefined || !isSameDay(at, previousAt);
}
