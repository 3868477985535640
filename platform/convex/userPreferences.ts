// The caller's communication settings: who may send friend requests, do-not-disturb and privacy.
import { v } from "convex/values";
import { userMutation, userQuery } from "./functions";
import { preferencesOf, preferencesRow } from "./model/preferences";
import { friendRequestPolicy, gameCollectionVisibility, profileVisibility } from "./model/socialValidators";

export const getMyPreferences = userQuery({
  args: {},
  handler: async (ctx) => await preferencesOf(ctx, ctx.profile._id),
});

/** Saves any subset of the settings; the others keep their values. */
export const updatePreferences = userMutation({
  args: {
    friendRequestPolicy: v.optional(friendRequestPolicy),
    doNotDisturb: v.optional(v.boolean()),
    allowProfileView: v.optional(profileVisibility),
    allowPostViewOnProfile: v.optional(profileVisibility),
    allowGameCollectionViewed: v.optional(gameCollectionVisibility),
  },
  handler: async (ctx, changes) => {
    const row = await preferencesRow(ctx, ctx.profile._id);
    if (row === null) await ctx.db.insert("userPreferences", { userId: ctx.profile._id, ...changes });
    else await ctx.db.patch("userPreferences", row._id, changes);
    return null;
  },
});
