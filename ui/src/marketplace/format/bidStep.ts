// The + and − buttons of a TALVO price move by a step that grows with the price, so that a few clicks
// reach any sensible bid.

const LARGEST_STEP = 1e11;

/** 1 below 100; else a tenth of the power of ten at or below `value`, at most 10^11. */
export function bidStep(value: number): number {
  if (!(value >= 100)) return 1;
  let power = 100;
  while (power * 10 <= value && power / 10 < LARGEST_STEP) power *= 10;
  return power / 10;
}

/** The price one step up, rounded to a multiple of the step. */
export function stepUp(value: number): number {
  const step = bidStep(value);
  return Math.round((value + step) / step) * step;
}

/** The price one step down, rounded to a multiple of the step and never below 0. */
export function stepDown(value: number): number {
  if (value <= 0) return 0;
  const step = bidStep(value);
  return Math.max(0, Math.round((value - step) / step) * step);
}

export const MAX_PRICE = 100_000_000;

/**
 * What the price field keeps of typed text: digits only (a decimal point is dropped), values above the
 * maximum clamped with a notice, negative values made "0".
 */
export function sanitizePriceInput(text: string): { value: string; notice: string | null } {
  if (/^\s*-/.test(text)) return { value: "0", notice: null };
  const digits = text.replace(/[^0-9]/g, "");
  if (digits === "") return { value: "", notice: null };
  const normalized = digits.replace(/^0+(?=\d)/, "");
  if (Number(normalized) > MAX_PRICE) {
    return { value: String(MAX_PRICE), notice: `The price cannot exceed ${MAX_PRICE} TALVO` };
  }
  return { value: normalized, notice: null };
}
