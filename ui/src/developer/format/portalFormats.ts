// The portal's number formats: money and play time in the statistics, byte sizes of builds.

const BYTE_UNITS = ["B", "KB", "MB", "GB", "TB"] as const;
const grouped = new Intl.NumberFormat("en-US");
const money = new Intl.NumberFormat("en-US", { minimumFractionDigits: 2, maximumFractionDigits: 2 });

/** Cents as "$1,234.56". */
export const formatMoney = (cents: number) => `$${money.format(cents / 100)}`;

/** A store price: "Free" for 0, else "$" and two decimals. */
export const formatListPrice = (cents: number) => (cents === 0 ? "Free" : `$${(cents / 100).toFixed(2)}`);

/** "<minutes>m" under an hour, else whole hours with grouping: "1,204h". */
export function formatPortalPlaytime(seconds: number): string {
  if (seconds < 3600) return `${Math.floor(seconds / 60)}m`;
  return `${grouped.format(Math.floor(seconds / 3600))}h`;
}

/** "—" for nothing; else the unit that keeps the value from 1 up to 1024, one decimal below 10. */
export function formatSize(bytes: number): string {
  if (!(bytes > 0)) return "—";
  let unit = 0;
  while (unit < BYTE_UNITS.length - 1 && bytes >= 1024 ** (unit + 1)) unit++;
  const value = bytes / 1024 ** unit;
  const digits = unit > 0 && value < 10 ? 1 : 0;
  return `${value.toFixed(digits)} ${BYTE_UNITS[unit]}`;
}

export const formatCount = (count: number) => grouped.format(count);
