// Money, dates and short lists as the administration screens show them.
import { format } from "date-fns";

const DOLLARS = new Intl.NumberFormat("en-US", { minimumFractionDigits: 2, maximumFractionDigits: 2 });

/** Cents as "$1,234.50": grouped, exactly two decimals. */
export const formatRevenue = (cents: number) => `$${DOLLARS.format(cents / 100)}`;

/** "Mar 4, 2026". */
export const adminDate = (time: number) => format(new Date(time), "MMM d, yyyy");

/** The first two genres and "+<n>" for the rest. */
export function genreSummary(genres: readonly string[]): string {
  const shown = genres.slice(0, 2).join(", ");
  return genres.length > 2 ? `${shown} +${genres.length - 2}` : shown;
}

/** "windows" → "Windows". */
export const capitalised = (word: string) => word.charAt(0).toUpperCase() + word.slice(1);
