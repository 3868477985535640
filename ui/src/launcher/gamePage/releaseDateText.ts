/** A release date in the user's locale with the month's long name; raw text when it is no date. */
export function releaseDateText(releaseDate: string | undefined | null, locale?: string): string {
  if (!releaseDate) return "Unreleased";
  const date = new Date(releaseDate);
  if (Number.isNaN(date.getTime())) return releaseDate;
  // Year-month-day texts parse as UTC midnight; format them in UTC so no time zone moves the day.
  const dateOnly = /^\d{4}-\d{2}-\d{2}$/.test(releaseDate);
  return date.toLocaleDateString(locale, {
    year: "numeric",
    month: "long",
    day: "numeric",
    ...(dateOnly ? { timeZone: "UTC" } : {}),
  });
}
