// The one place that resolves the caller. Modules build their functions with these wrappers instead
// of checking the identity by hand: `userQuery`/`userMutation`/`userAction` refuse signed-out callers
// and hand the handler the caller's profile; `viewerQuery`/`viewerMutation` hand it the profile or null.
import { ConvexError, type ObjectType, type PropertyValidators } from "convex/values";
import { internal } from "./_generated/api";
import type { Doc } from "./_generated/dataModel";
import {
  action,
  mutation,
  query,
  type ActionCtx,
  type MutationCtx,
  type QueryCtx,
} from "./_generated/server";

export const SIGNED_OUT_MESSAGE = "Sign in to continue.";
const NO_PROFILE_MESSAGE = "Your profile is not ready yet. Please sign in again.";

export type Profile = Doc<"users">;

async function findProfile(ctx: QueryCtx | MutationCtx): Promise<Profile | null> {
  const identity = await ctx.auth.getUserIdentity();
  if (identity === null) return null;
  return await ctx.db
    .query("users")
    .withIndex("by_authUserId", (q) => q.eq("authUserId", identity.subject))
    .unique();
}

async function requireProfile(ctx: QueryCtx | MutationCtx): Promise<Profile> {
  if ((await ctx.auth.getUserIdentity()) === null) throw new ConvexError(SIGNED_OUT_MESSAGE);
  const profile = await findProfile(ctx);
  if (profile === null) throw new ConvexError(NO_PROFILE_MESSAGE);
  return profile;
}

type Definition<Ctx, Args extends PropertyValidators, Result> = {
  args: Args;
  handler: (ctx: Ctx, args: ObjectType<Args>) => Promise<Result>;
};

export function viewerQuery<Args extends PropertyValidators, Result>(
  definition: Definition<QueryCtx & { viewer: Profile | null }, Args, Result>,
) {
  return query({
    args: definition.args,
    handler: async (ctx, args: ObjectType<Args>): Promise<Result> =>
      definition.handler({ ...ctx, viewer: await findProfile(ctx) }, args),
  });
}

export function viewerMutation<Args extends PropertyValidators, Result>(
  definition: Definition<MutationCtx & { viewer: Profile | null }, Args, Result>,
) {
  return mutation({
    args: definition.args,
    handler: async (ctx, args: ObjectType<Args>): Promise<Result> =>
      definition.handler({ ...ctx, viewer: await findProfile(ctx) }, args),
  });
}

export function userQuery<Args extends PropertyValidators, Result>(
  definition: Definition<QueryCtx & { profile: Profile }, Args, Result>,
) {
  return query({
    args: definition.args,
    handler: async (ctx, args: ObjectType<Args>): Promise<Result> =>
      definition.handler({ ...ctx, profile: await requireProfile(ctx) }, args),
  });
}

export function userMutation<Args extends PropertyValidators, Result>(
  definition: Definition<MutationCtx & { profile: Profile }, Args, Result>,
) {
  return mutation({
    args: definition.args,
    handler: async (ctx, args: ObjectType<Args>): Promise<Result> =>
      definition.handler({ ...ctx, profile: await requireProfile(ctx) }, args),
  });
}

export function userAction<Args extends PropertyValidators, Result>(
  definition: Definition<ActionCtx & { profile: Profile }, Args, Result>,
) {
  return action({
    args: definition.args,
    handler: async (ctx, args: ObjectType<Args>): Promise<Result> => {
      const identity = await ctx.auth.getUserIdentity();
      if (identity === null) throw new ConvexError(SIGNED_OUT_MESSAGE);
      const profile: Profile | null = await ctx.runQuery(internal.users.profileByAuthUserId, {
        authUserId: identity.subject,
      });
      if (profile === null) throw new ConvexError(NO_PROFILE_MESSAGE);
      return definition.handler({ ...ctx, profile }, args);
    },
  });
}
