// Free-text content ratings ("PEGI 16", "ESRB M", "Everyone 10+") sorted into age buckets.

export type RatingBucket = "3" | "7" | "12" | "16" | "18" | "NR";

export const RATING_BADGES: Record<RatingBucket, { headline: string; descriptor: string }> = {
  "3": { headline: "Ages 3+", descriptor: "Suitable for all ages" },
  "7": { headline: "Ages 7+", descriptor: "May contain mild scary content" },
  "12": { headline: "Ages 12+", descriptor: "Mild violence & suggestive themes" },
  "16": { headline: "Ages 16+", descriptor: "Realistic violence & strong language" },
  "18": { headline: "Ages 18+", descriptor: "Adults only — graphic content" },
  NR: { headline: "Not Rated", descriptor: "No age rating provided" },
};

const ADULT = /\bao\b|\badults?\s+only\b|\bm\b|mature/;
const TEEN = /\bt\b|teen/;
const EVERYONE_TEN = /\be\s*10|everyone\s*10/;
const EVERYONE = /\be\b|\bec\b|everyone|early\s+childhood/;

export function contentRatingBucket(rating: string | null | undefined): RatingBucket {
  if (!rating) return "NR";
  const text = rating.toLowerCase().trim();
  if (ADULT.test(text)) return "18";
  if (TEEN.test(text)) return "12";
  if (EVERYONE_TEN.test(text)) return "7";
  if (EVERYONE.test(text)) return "3";
  const number = /\d{1,2}/.exec(text);
  if (!number) return "NR";
  const age = Number(number[0]);
  if (age >= 18) return "18";
  if (age >= 16) return "16";
  if (age >= 12) return "12";
  if (age >= 7) return "7";
  return "3";
}
