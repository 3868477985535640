import { describe, expect, it } from "vitest";
import { BIRTH_DATE_KEY, readBirthDate, saveBirthDate } from "./birthDate";

describe("date of birth", () => {
  it("reads back what was saved", () => {
    saveBirthDate(1990, 12, 31);
    expect(readBirthDate()).toEqual({ year: 1990, month: 12, day: 31 });
  });

  it.each([
    { stored: '{"year":"1990","month":1,"day":2}', why: "text year" },
    { stored: '{"year":1990,"month":1}', why: "missing day" },
    { stored: "null", why: "null" },
    { stored: "[1990,1,2]", why: "a list" },
    { stored: "{broken", why: "unparsable" },
  ])("treats a value with $why as absent", ({ stored }) => {
    localStorage.setItem(BIRTH_DATE_KEY, stored);
    expect(readBirthDate()).toBeNull();
  });

  it("answers nothing when the key is absent and ignores a failing write", () => {
    expect(readBirthDate()).toBeNull();
    const blocked = { setItem: () => { throw new Error("blocked"); } } as unknown as Storage;
    expect(() => saveBirthDate(2000, 1, 1, blocked)).not.toThrow();
  });
});
