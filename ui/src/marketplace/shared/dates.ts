// Service times arrive as seconds, milliseconds or ISO text; screens show them in a few fixed forms.
import { format, formatDistance } from "date-fns";

/** A service time as a Date, or null when it cannot be read. Numbers below 10^12 are seconds. */
export function serviceDate(value: string | number | null | undefined): Date | null {
  if (value === null || value === undefined || value === "") return null;
  const numeric = typeof value === "number" ? value : /^\d+$/.test(value) ? Number(value) : NaN;
  const date = Number.isFinite(numeric) ? new Date(numeric < 1e12 ? numeric * 1000 : numeric) : new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
}

/** "Ends in 2 days" / "Ended 3 hours ago". */
export function endsText(expireAt: string | number, now: Date = new Date()): string {
  const end = serviceDate(expireAt);
  if (!end) return "";
  const distance = formatDistance(end, now, { addSuffix: true });
  return end.getTime() > now.getTime() ? `Ends ${distance}` : `Ended ${distance}`;
}

/** "Mar 4, 2026". */
export const shortDate = (value: string | number | null | undefined) => {
  const date = serviceDate(value);
  return date ? format(date, "MMM d, yyyy") : "—";
};

/** The time of day when less than 24 hours old, else the date. */
export function bidTime(value: string | number | undefined, now: Date = new Date()): string {
  const date = serviceDate(value);
  if (!date) return "—";
  return now.getTime() - date.getTime() < 24 * 3600 * 1000 ? format(date, "HH:mm:ss") : format(date, "MMM d, yyyy");
}
