// The profile form's rules and what a save sends.
import { z } from "zod";
import type { ProfileChanges } from "../../backend/api";

export const NAME_LOCK_MS = 336 * 60 * 60 * 1000;

export const profileSchema = z.object({
  nickname: z.string().min(1, "Name is required").max(32, "Max 32 characters"),
  bio: z.string().max(280, "Max 280 characters"),
  location: z.string().max(80, "Max 80 characters"),
  website: z.string().refine((value) => value === "" || /^https?:\/\/.+/.test(value), "Must be a valid URL (https://…)"),
  languagePreference: z.string().max(40, "Max 40 characters"),
});

export type ProfileFormValues = z.infer<typeof profileSchema>;

/** When the name may change again, or null when it may change now. */
export function nameUnlocksAt(nicknameChangedAt: number | null | undefined, now = Date.now()): number | null {
  if (!nicknameChangedAt) return null;
  const unlocksAt = nicknameChangedAt + NAME_LOCK_MS;
  return unlocksAt > now ? unlocksAt : null;
}

/** "Name can be changed again on June 3, 2026." in the user's locale. */
export function nameLockMessage(unlocksAt: number, locale?: string): string {
  const date = new Date(unlocksAt).toLocaleDateString(locale, { month: "long", day: "numeric", year: "numeric" });
  return `Name can be changed again on ${date}.`;
}

/** An image slot's outcome: unchanged, removed, or replaced by the uploaded address. */
export type ImageChange = { kind: "keep" } | { kind: "remove" } | { kind: "replace"; url: string };

interface SaveInput {
  values: ProfileFormValues;
  currentNickname: string | null | undefined;
  nameLocked: boolean;
  avatar: ImageChange;
  cover: ImageChange;
}

const imageValue = (change: ImageChange) =>
  change.kind === "remove" ? "" : change.kind === "replace" ? change.url : undefined;

export function profileUpdate({ values, currentNickname, nameLocked, avatar, cover }: SaveInput): ProfileChanges {
  const changes: ProfileChanges = {
    bio: values.bio.trim(),
    location: values.location.trim(),
    website: values.website.trim(),
    languagePreference: values.languagePreference.trim(),
  };
  const avatarUrl = imageValue(avatar);
  if (avatarUrl !== undefined) changes.avatarUrl = avatarUrl;
  const backgroundUrl = imageValue(cover);
  if (backgroundUrl !== undefined) changes.backgroundUrl = backgroundUrl;
  const nickname = values.nickname.trim();
  if (!nameLocked && nickname !== "" && nickname !== (currentNickname ?? "")) changes.nickname = nickname;
  return changes;
}
