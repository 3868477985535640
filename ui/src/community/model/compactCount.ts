/** Member counts in short form: 1.2M, 3.4k, 999; a trailing ".0" is dropped. */
export function compactCount(count: number): string {
  const short = (value: number, unit: string) => `${value.toFixed(1).replace(/\.0$/, "")}${unit}`;
  if (count >= 1_000_000) return short(count / 1_000_000, "M");
  if (count >= 1_000) return short(count / 1_000, "k");
  return String(count);
}
