// Communication settings with their defaults, and the visibility rules they set.
import type { Doc, Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import { isBlockedEitherWay, relationshipOf, type Relationship } from "./relationships";

export const PREFERENCE_DEFAULTS = {
  friendRequestPolicy: "everyone",
  doNotDisturb: false,
  allowProfileView: "public",
  allowPostViewOnProfile: "public",
  allowGameCollectionViewed: "nobody",
} as const;

type Stored = Doc<"userPreferences">;
export type Preferences = {
  friendRequestPolicy: NonNullable<Stored["friendRequestPolicy"]>;
  doNotDisturb: boolean;
  allowProfileView: NonNullable<Stored["allowProfileView"]>;
  allowPostViewOnProfile: NonNullable<Stored["allowPostViewOnProfile"]>;
  allowGameCollectionViewed: NonNullable<Stored["allowGameCollectionViewed"]>;
};

export async function preferencesRow(ctx: QueryCtx, userId: Id<"users">): Promise<Stored | null> {
  return await ctx.db
    .query("userPreferences")
    .withIndex("by_user", (q) => q.eq("userId", userId))
    .unique();
}

export async function preferencesOf(ctx: QueryCtx, userId: Id<"users">): Promise<Preferences> {
  const row = await preferencesRow(ctx, userId);
  return {
    friendRequestPolicy: row?.friendRequestPolicy ?? PREFERENCE_DEFAULTS.friendRequestPolicy,
    doNotDisturb: row?.doNotDisturb ?? PREFERENCE_DEFAULTS.doNotDisturb,
    allowProfileView: row?.allowProfileView ?? PREFERENCE_DEFAULTS.allowProfileView,
    allowPostViewOnProfile: row?.allowPostViewOnProfile ?? PREFERENCE_DEFAULTS.allowPostViewOnProfile,
    allowGameCollectionViewed: row?.allowGameCollectionViewed ?? PREFERENCE_DEFAULTS.allowGameCollectionViewed,
  };
}

/**
 * Whether a viewer passes a profile visibility setting. There are no followers on this platform, so
 * "follower-only" admits friends, the closest relation there is.
 */
export function passesVisibility(
  setting: Preferences["allowProfileView"],
  viewer: Pick<ViewerAccess, "isOwner" | "isFriend" | "isBlocked">,
): boolean {
  if (viewer.isOwner) return true;
  if (viewer.isBlocked) return false;
  if (setting === "public") return true;
  if (setting === "private") return false;
  return viewer.isFriend;
}

export type ViewerAccess = { isOwner: boolean; isFriend: boolean; isBlocked: boolean; relationship: Relationship };

/** How a viewer (or a signed-out caller) stands to a profile, for the visibility rules. */
export async function viewerAccess(ctx: QueryCtx, viewer: { _id: Id<"users"> } | null, ownerId: Id<"users">): Promise<ViewerAccess> {
  if (viewer === null) return { isOwner: false, isFriend: false, isBlocked: false, relationship: { status: "none" } };
  const relationship = await relationshipOf(ctx, viewer._id, ownerId);
  return {
    isOwner: viewer._id === ownerId,
    isFriend: relationship.status === "friends",
    isBlocked: await isBlockedEitherWay(ctx, viewer._id, ownerId),
    relationship,
  };
}

/** The owner always sees their collection; friends see it when the owner shares it with them. */
export function mayViewGameCollection(preferences: Preferences, access: ViewerAccess): boolean {
  if (access.isOwner) return true;
  return preferences.allowGameCollectionViewed === "friends" && access.isFriend && !access.isBlocked;
}
