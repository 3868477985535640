// Sessions of the authentication service, mirrored by the hash of their token so that
// `users.getSessionUser` can answer for a session token. Only the auth service calls these.
import { v } from "convex/values";
import { internalMutation, type MutationCtx } from "./_generated/server";

async function sessionsWithHash(ctx: MutationCtx, tokenHash: string) {
  return await ctx.db
    .query("authSessions")
    .withIndex("by_tokenHash", (q) => q.eq("tokenHash", tokenHash))
    .collect();
}

async function sessionsOf(ctx: MutationCtx, authUserId: string) {
  return await ctx.db
    .query("authSessions")
    .withIndex("by_authUserId", (q) => q.eq("authUserId", authUserId))
    .collect();
}

const tokenHash = v.string();

export const upsert = internalMutation({
  args: { tokenHash, authUserId: v.string(), expiresAt: v.number() },
  handler: async (ctx, args) => {
    const [existing, ...duplicates] = await sessionsWithHash(ctx, args.tokenHash.toLowerCase());
    for (const duplicate of duplicates) await ctx.db.delete("authSessions", duplicate._id);
    const record = { ...args, tokenHash: args.tokenHash.toLowerCase() };
    if (existing === undefined) await ctx.db.insert("authSessions", record);
    else await ctx.db.replace("authSessions", existing._id, record);
    // Other sessions that ran out without a sign-out are forgotten when their user signs in again.
    const now = Date.now();
    for (const session of await sessionsOf(ctx, args.authUserId)) {
      if (session.tokenHash !== record.tokenHash && session.expiresAt <= now) {
        await ctx.db.delete("authSessions", session._id);
      }
    }
  },
});

export const remove = internalMutation({
  args: { tokenHash },
  handler: async (ctx, args) => {
    for (const session of await sessionsWithHash(ctx, args.tokenHash.toLowerCase())) {
      await ctx.db.delete("authSessions", session._id);
    }
  },
});

export const removeAllForUser = internalMutation({
  args: { authUserId: v.string(), exceptTokenHash: v.optional(tokenHash) },
  handler: async (ctx, { authUserId, exceptTokenHash }) => {
    for (const session of await sessionsOf(ctx, authUserId)) {
      if (session.tokenHash !== exceptTokenHash?.toLowerCase()) {
        await ctx.db.delete("authSessions", session._id);
      }
    }
  },
});
