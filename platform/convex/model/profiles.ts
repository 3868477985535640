// Rules for profile fields: the nickname lock, field limits, public handles and image addresses.
import { ConvexError } from "convex/values";
import type { MutationCtx } from "../_generated/server";
import type { Profile } from "../functions";
import { publicObjectPrefix } from "./contentStore";

/** A nickname can change once every 14 days. */
export const NICKNAME_LOCK_MS = 14 * 24 * 60 * 60 * 1000;

export function nicknameUnlocksAt(profile: Pick<Profile, "nicknameChangedAt">): number | undefined {
  return profile.nicknameChangedAt === undefined ? undefined : profile.nicknameChangedAt + NICKNAME_LOCK_MS;
}

export type NicknameDecision =
  | { kind: "unchanged" }
  | { kind: "locked"; unlocksAt: number }
  | { kind: "change"; nickname: string };

/** Whether a requested nickname changes the profile now, is the same name, or waits for the lock. */
export function decideNickname(
  profile: Pick<Profile, "nickname" | "nicknameChangedAt">,
  requested: string,
  now: number,
): NicknameDecision {
  const nickname = requested.trim();
  if (nickname === profile.nickname) return { kind: "unchanged" };
  if (nickname === "") throw new ConvexError("The name is required.");
  checkLength("nickname", nickname);
  const unlocksAt = nicknameUnlocksAt(profile);
  if (unlocksAt !== undefined && now < unlocksAt) return { kind: "locked", unlocksAt };
  return { kind: "change", nickname };
}

export const TEXT_LIMITS = { nickname: 32, bio: 280, location: 80, website: 200, languagePreference: 40 };

export function checkLength(field: keyof typeof TEXT_LIMITS, value: string): void {
  if (value.length > TEXT_LIMITS[field]) {
    throw new ConvexError(`The ${field} may be at most ${TEXT_LIMITS[field]} characters long.`);
  }
}

export function checkWebsite(website: string): void {
  checkLength("website", website);
  if (website !== "" && !/^https?:\/\/\S+$/.test(website)) {
    throw new ConvexError("The website must be a valid URL (https://…).");
  }
}

export function checkWalletAddress(address: string): void {
  if (!/^0x[0-9a-fA-F]{40}$/.test(address)) throw new ConvexError("Invalid wallet address.");
}

/** Profile images must be uploads of this profile in the content store (see storage.ts). */
export function checkProfileImageUrl(profile: Profile, url: string): void {
  const prefix = publicObjectPrefix(`profiles/${profile._id}/`);
  if (prefix === null || !url.startsWith(prefix) || url.includes("..")) {
    throw new ConvexError("Profile images must be uploaded through the profile editor.");
  }
}

/** A free public handle derived from the e-mail address, e.g. "mira" or "mira4821". */
export async function newIdentifier(ctx: MutationCtx, email: string): Promise<string> {
  const base =
    email
      .split("@")[0]
      .toLowerCase()
      .replace(/[^a-z0-9_]/g, "")
      .slice(0, 20) || "player";
  let candidate = base;
  while (
    (await ctx.db
      .query("users")
      .withIndex("by_identifier", (q) => q.eq("identifier", candidate))
      .first()) !== null
  ) {
    candidate = `${base}${Math.floor(1000 + Math.random() * 9000)}`;
  }
  return candidate;
}
