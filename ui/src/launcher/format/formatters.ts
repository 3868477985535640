// Number and time formatting shared by every launcher screen (and the store's price displays).

const BYTE_UNITS = ["B", "KB", "MB", "GB", "TB"] as const;
const DAY_MS = 86_400_000;

/** Whole cents as a price: "Free" for 0, else "$" with exactly two decimals. */
export function formatPrice(cents: number): string {
  if (cents === 0) return "Free";
  return `$${(cents / 100).toFixed(2)}`;
}

/** Bytes in the largest unit up to TB that keeps the value at 1 or more. */
export function formatBytes(bytes: number): string {
  if (!(bytes > 0)) return "0 B";
  // Whole part of log base 1024, counted exactly rather than through floating-point logarithms.
  let unit = 0;
  while (unit < BYTE_UNITS.length - 1 && bytes >= 1024 ** (unit + 1)) unit++;
  const value = bytes / 1024 ** unit;
  return `${unit === 0 ? value.toFixed(0) : value.toFixed(1)} ${BYTE_UNITS[unit]}`;
}

/** Play time: minutes under an hour, hours with one decimal under ten, whole hours after that. */
export function formatPlayTime(seconds: number): string {
  if (!(seconds >= 60)) return "0 min";
  const minutes = Math.floor(seconds / 60);
  if (minutes < 60) return `${minutes} min`;
  const hours = minutes / 60;
  return `${hours < 10 ? hours.toFixed(1) : Math.round(hours)} hrs`;
}

/** How long ago a moment was, in days and weeks; older than a month shows the date. */
export function formatRelativeDay(time: number, now: number = Date.now()): string {
  const days = Math.floor((now - time) / DAY_MS);
  if (days <= 0) return "Today";
  if (days === 1) return "Yesterday";
  if (days < 7) return `${days} days ago`;
  if (days < 30) return `${Math.floor(days / 7)}w ago`;
  return new Date(time).toLocaleDateString();
}
