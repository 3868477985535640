import { describe, expect, it } from "vitest";
import { NAME_LOCK_MS, nameLockMessage, nameUnlocksAt, profileSchema, profileUpdate, type ProfileFormValues } from "./profileForm";

const values = (changes: Partial<ProfileFormValues> = {}): ProfileFormValues => ({
  nickname: "Ann",
  bio: "  likes puzzles  ",
  location: " Seoul ",
  website: "",
  languagePreference: "Korean ",
  ...changes,
});

describe("profile form", () => {
  it.each([
    { changes: { nickname: "" }, error: "Name is required" },
    { changes: { nickname: "x".repeat(33) }, error: "Max 32 characters" },
    { changes: { bio: "x".repeat(281) }, error: "Max 280 characters" },
    { changes: { location: "x".repeat(81) }, error: "Max 80 characters" },
    { changes: { website: "talvo.gg" }, error: "Must be a valid URL (https://…)" },
    { changes: { website: "https://" }, error: "Must be a valid URL (https://…)" },
    { changes: { languagePreference: "x".repeat(41) }, error: "Max 40 characters" },
  ])("refuses $changes with '$error'", ({ changes, error }) => {
    const result = profileSchema.safeParse(values(changes));
    expect(result.success).toBe(false);
    expect(result.error?.issues[0].message).toBe(error);
  });

  it("accepts an empty website or an http(s) address", () => {
    expect(profileSchema.safeParse(values({ website: "" })).success).toBe(true);
    expect(profileSchema.safeParse(values({ website: "http://a" })).success).toBe(true);
  });

  it("locks the name for 14 days after a change", () => {
    const changedAt = Date.UTC(2026, 0, 1);
    expect(nameUnlocksAt(changedAt, changedAt + NAME_LOCK_MS - 1)).toBe(changedAt + 1209600000);
    expect(nameUnlocksAt(changedAt, changedAt + NAME_LOCK_MS)).toBeNull();
    expect(nameUnlocksAt(null)).toBeNull();
    expect(nameLockMessage(Date.UTC(2026, 5, 3, 12), "en-US")).toBe("Name can be changed again on June 3, 2026.");
  });

  it("sends trimmed texts, and the name only when unlocked, non-empty and changed", () => {
    const keep = { kind: "keep" } as const;
    const base = { currentNickname: "Ann", nameLocked: false, avatar: keep, cover: keep };
    expect(profileUpdate({ ...base, values: values() })).toEqual({
      bio: "likes puzzles",
      location: "Seoul",
      website: "",
      languagePreference: "Korean",
    });
    expect(profileUpdate({ ...base, values: values({ nickname: " Bo " }) }).nickname).toBe("Bo");
    expect(profileUpdate({ ...base, nameLocked: true, values: values({ nickname: "Bo" }) }).nickname).toBeUndefined();
    expect(profileUpdate({ ...base, values: values({ nickname: "   " }) }).nickname).toBeUndefined();
  });

  it("sends an empty address for a removed image and the new address for a replaced one", () => {
    const changes = profileUpdate({
      values: values(),
      currentNickname: "Ann",
      nameLocked: false,
      avatar: { kind: "remove" },
      cover: { kind: "replace", url: "http://site.test/storage/o/profiles/p/background-1.png" },
    });
    expect(changes.avatarUrl).toBe("");
    expect(changes.backgroundUrl).toBe("http://site.test/storage/o/profiles/p/background-1.png");
  });
});
