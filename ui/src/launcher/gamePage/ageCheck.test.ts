import { describe, expect, it } from "vitest";
import { ageFromBirthDate, dayChoices, yearChoices } from "./ageCheck";

describe("ageFromBirthDate", () => {
  const today = { year: 2025, month: 6, day: 15 };
  it.each([
    ["eighteenth birthday tomorrow", [2007, 6, 16], 17],
    ["eighteenth birthday today", [2007, 6, 15], 18],
    ["eighteenth birthday yesterday", [2007, 6, 14], 18],
    ["birth month still ahead", [2007, 7, 1], 17],
    ["birth month behind", [2007, 5, 31], 18],
    ["born this very day", [2025, 6, 15], 0],
  ] as const)("%s", (_name, [year, month, day], age) => {
    expect(ageFromBirthDate(year, month, day, today)).toBe(age);
  });

  it.each([
    // Born on 29 February: in a non-leap year the birthday counts from 1 March.
    ["28 February of a non-leap year", { year: 2025, month: 2, day: 28 }, 17],
    ["1 March of a non-leap year", { year: 2025, month: 3, day: 1 }, 18],
    ["29 February of a leap year", { year: 2028, month: 2, day: 29 }, 21],
  ])("born 29 February 2007, on %s", (_name, on, age) => {
    expect(ageFromBirthDate(2007, 2, 29, on)).toBe(age);
  });
});

describe("date choices", () => {
  it.each([
    [null, null, 31],
    [2024, null, 31],
    [null, 2, 31],
    [2023, 2, 28],
    [2024, 2, 29],
    [1900, 2, 28],
    [2000, 2, 29],
    [2025, 4, 30],
    [2025, 12, 31],
  ])("year %s, month %s → %i days", (year, month, days) => {
    expect(dayChoices(year, month)).toBe(days);
  });

  it("offers this year and the 99 before it, newest first", () => {
    const years = yearChoices(2025);
    expect(years).toHaveLength(100);
    expect(years[0]).toBe(2025);
    expect(years.at(-1)).toBe(1926);
  });
});
