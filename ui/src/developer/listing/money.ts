// Money as typed into the portal's price fields.

/** Dollars typed in any way ("$14.99", "14,99") as whole cents; unreadable or negative → 0. */
export function centsFromInput(typed: string): number {
  const dollars = Number.parseFloat(typed.replace(/[^\d.]/g, ""));
  if (!Number.isFinite(dollars) || dollars < 0) return 0;
  return Math.round(dollars * 100);
}

/** A token price: blank or unreadable → none, else the number. */
export function tokensFromInput(typed: string): number | undefined {
  if (typed.trim() === "") return undefined;
  const tokens = Number(typed.trim());
  return Number.isFinite(tokens) && tokens >= 0 ? tokens : undefined;
}

/** Cents back into the text a price field shows. */
export const inputFromCents = (cents: number | undefined) => (cents === undefined ? "" : (cents / 100).toFixed(2));
