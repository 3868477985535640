// The age check of adult-rated games: whole years from a date of birth, and the date pickers' ranges.

export interface CalendarDate {
  year: number;
  /** 1–12. */
  month: number;
  day: number;
}

export const ADULT_AGE = 18;

export function ageFromBirthDate(year: number, month: number, day: number, today: CalendarDate): number {
  let age = today.year - year;
  if (today.month < month || (today.month === month && today.day < day)) age -= 1;
  return age;
}

/** Days in a month (1–12) of a year, leap years included. */
export function daysInMonth(year: number, month: number): number {
  return new Date(Date.UTC(year, month, 0)).getUTCDate();
}

/** The day choices: 1 to the month's length, 31 while the month or year is not chosen yet. */
export function dayChoices(year: number | null, month: number | null): number {
  return year === null || month === null ? 31 : daysInMonth(year, month);
}

/** This year and the 99 before it, newest first. */
export function yearChoices(thisYear: number): number[] {
  return Array.from({ length: 100 }, (_, index) => thisYear - index);
}

export function todayLocal(now: Date = new Date()): CalendarDate {
  return { year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() };
}
