// The date of birth given to the age check of adult-rated games, kept on this device only.

export const BIRTH_DATE_KEY = "talvo:dob";

export interface BirthDate {
  year: number;
  month: number;
  day: number;
}

export function readBirthDate(storage: Storage = window.localStorage): BirthDate | null {
  try {
    const value: unknown = JSON.parse(storage.getItem(BIRTH_DATE_KEY) ?? "null");
    if (typeof value !== "object" || value === null) return null;
    const { year, month, day } = value as Record<string, unknown>;
    if (typeof year !== "number" || typeof month !== "number" || typeof day !== "number") return null;
    return { year, month, day };
  } catch {
    return null;
  }
}

export function saveBirthDate(year: number, month: number, day: number, storage: Storage = window.localStorage): void {
  try {
    storage.setItem(BIRTH_DATE_KEY, JSON.stringify({ year, month, day }));
  } catch {
    // The age check asks again next time.
  }
}
